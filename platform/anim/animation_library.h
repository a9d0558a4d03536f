#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/state_machine_def.h"

namespace zf {

using ClipSet = std::vector<std::shared_ptr<const AnimationClip>>;

// The clip sets and state machines the game can name (a service the app provides to the engine),
// read from JSON files in content/anims/ or added in code. Clips are shared by every player.
class AnimationLibrary {
public:
    // Reads one file: a clip set named "clipSet" (or the file's stem) and, optionally, one state
    // machine. Throws AnimationFileError naming the file, the JSON path and what was expected;
    // the library is unchanged then.
    void loadFile(const std::filesystem::path& file);
    // As loadFile, from text; `source` names it in errors and gives the default set name.
    void loadText(std::string_view text, const std::string& source);
    // Loads every *.json directly in `folder`. A broken file is skipped with one logged error;
    // the returned list holds those errors. A missing folder is one error.
    std::vector<std::string> loadFolder(const std::filesystem::path& folder);

    // Adds or replaces a clip set.
    void addClipSet(std::string name, ClipSet clips);
    // Adds or replaces a state machine (validated first: throws std::invalid_argument).
    void addStateMachine(std::shared_ptr<const StateMachineDef> machine);

    // The clip set of that name, or null.
    const ClipSet* findClipSet(std::string_view name) const;
    // The state machine of that name, or null.
    std::shared_ptr<const StateMachineDef> findStateMachine(std::string_view name) const;

private:
    std::map<std::string, ClipSet, std::less<>> sets_;
    std::map<std::string, std::shared_ptr<const StateMachineDef>, std::less<>> machines_;
};

}  // namespace zf
