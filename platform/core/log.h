#pragma once
#include <functional>
#include <string>
#include <string_view>

// The debug log. Debug lines are the game's own texts and are kept exactly as written; errors
// explain a problem with input or storage and always reach stderr.
namespace zf::log {

enum class Level { Debug, Info, Warning, Error };

void debug(std::string_view line);
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Debug lines go to stderr, one a line, only when this is on (the --log debug switch).
void setDebugToStderr(bool on);

// A listener sees every line of every level; the returned id removes it again.
using Listener = std::function<void(Level, std::string_view)>;
int addListener(Listener listener);
void removeListener(int id);

// Lines written since the program started (all levels).
long long lineCount();

}  // namespace zf::log
