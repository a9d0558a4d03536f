#include "game/arena/child_at_path.h"

#include "platform/core/scene_object.h"

namespace game {

zf::SceneObject* childAtPath(const zf::SceneObject& root, std::string_view path) {
    // The root is const only to the caller: the path leads to one of its children.
    auto* at = const_cast<zf::SceneObject*>(&root);
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        zf::SceneObject* next = nullptr;
        for (zf::SceneObject* child : at->children())
            if (!child->isDestroyed() && child->name() == step) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace game
