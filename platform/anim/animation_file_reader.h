#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animation_clip.h"
#include "platform/anim/state_machine_def.h"

namespace zf {

// What one file in content/anims/ holds.
struct AnimationFile {
    std::string setName;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::shared_ptr<const StateMachineDef> machine;  // null when the file has none
};

// Reads the JSON of a clip-set file:
//   {"clipSet": "zombie",
//    "clips": [{"name": "walk", "length": 1, "wrap": "loop", "speed": 1, "layer": 0,
//               "parts": {"legL": {"rotation": [[t, x, y, z], ...], "offset": [[t, x, y, z], ...]}}}],
//    "stateMachine": {"name": ..., "parameters": [...], "layers": [...]}}
// Unknown keys, wrong types, unsorted keyframes and dangling state names are errors.
class AnimationFileReader {
public:
    // Throws AnimationFileError "<source>: at <JSON path>: <what was expected>". The set name
    // defaults to the stem of `source`.
    static AnimationFile read(std::string_view text, const std::string& source);
};

}  // namespace zf
