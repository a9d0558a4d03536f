#pragma once
#include "platform/core/class_info.h"
#include "platform/core/ref.h"

namespace zf {
class SceneObject;
}

namespace game {

// Keeps everyone on a level's ground: `walls`, unseen colliders round the terrain's edge (a child
// of the terrain's object, inactive in the level file), stand up once the player or a zombie (a
// character's capsule, a zombie's or a crawler's body) comes within `reach` metres of the edge,
// and stay. Until then the physics world holds only the level's own pieces, so a fight in the
// middle of a level runs exactly as it would without them (flying debris does not raise them).
class LevelEdge : public zf::ComponentOf<LevelEdge> {
public:
    static constexpr const char* kClassName = "LevelEdge";
    static void describe(zf::ClassBuilder<LevelEdge>& b);

    zf::Ref<zf::SceneObject> walls;
    float reach = 20.0f;

    void everyFrame() override;
};

}  // namespace game
