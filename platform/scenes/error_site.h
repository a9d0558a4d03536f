#pragma once
#include <string>

#include "platform/scenes/scene_file.h"

namespace zf {

// Where the errors of one copy of a file are reported: the file, and for a template copy the chain
// of placements that brought it in, since the same template line can be wrong only in one copy.
struct ErrorSite {
    const SceneFile* file = nullptr;
    // "template \"zombie\" placed at level1.json: /objects/4", outermost last; empty for a scene.
    std::string context;

    // Throws SceneLoadError at `path` of the file, the context appended in parentheses.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const;
};

}  // namespace zf
