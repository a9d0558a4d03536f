#pragma once
#include <string_view>

namespace zf {
class SceneObject;
}

namespace game {

// The descendant reached by following direct children by name ("Hips/Spine/Spine1"), or null
// when a step is missing. An empty path is the object itself.
zf::SceneObject* childAtPath(const zf::SceneObject& root, std::string_view path);

}  // namespace game
