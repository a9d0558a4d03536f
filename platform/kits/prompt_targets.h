#pragma once
#include <vector>

#include "platform/core/scene_system.h"

namespace zf {

class Component;
class Scene;

// The things of one scene a player can be prompted to use (doors, ladders, pickups): each joins
// when it is made and leaves when it goes, so the prompts never walk the whole scene to find them.
class PromptTargets : public SceneSystem {
public:
    explicit PromptTargets(Scene&) {}

    // Called from the thing's creation and destruction hooks.
    static void join(Component& thing);
    static void leave(Component& thing);

    // In the order they joined; live or not.
    const std::vector<Component*>& all() const { return things_; }

private:
    std::vector<Component*> things_;
};

}  // namespace zf
