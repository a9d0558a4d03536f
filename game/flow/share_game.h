#pragma once
#include <string>

namespace zf {
class Engine;
}

namespace game {

struct GameSettings;

// Opens the share sheet with `address` as the text and "(Play Game)" + the game's title as the
// subject. Without a share sheet or settings (a bare test engine) it is logged and skipped.
void shareGame(zf::Engine& engine, const std::string& address, const std::string& chooserTitle);

// The game's settings, or null (logged) when the engine has none.
const GameSettings* gameSettings(zf::Engine& engine);

}  // namespace game
