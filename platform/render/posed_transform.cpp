/*
 * Builds world matrices by recursing from an object up to its root, with each parent's matrix
 * multiplied on the left of the local one.
 */
#include "platform/render/posed_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/clip_player.h"
#include "platform/core/scene_object.h"

namespace zf {

glm::mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

glm::mat4 posedWorldMatrix(const SceneObject& object) {
    Vec3 position = object.localPosition();
    Quat rotation = object.localRotation();
    if (const SceneObject* parent = object.parent()) {
        // The search starts at the parent, so a player on the object itself does not pose it.
        if (const ClipPlayer* player = parent->getInParents<ClipPlayer>(); player && player->isLive()) {
            if (const PartPose* pose = player->partPose(object.name())) {
                position += pose->offset;
                // Multiplying on the right turns the part about its own, already rotated axes.
                rotation = rotation * quatFromEuler(pose->rotation);
            }
        }
    }
    const glm::mat4 local = composeMatrix(position, rotation, object.localScale());
    return object.parent() ? posedWorldMatrix(*object.parent()) * local : local;
}

}  // namespace zf
