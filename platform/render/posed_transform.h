#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace zf {

class SceneObject;

// The object's local-to-world matrix as drawn: its transform chain, with each object that is a
// part animated by a ClipPlayer on one of its ancestors turned and moved by that part's pose
// (the pose is laid over the object's own local rotation and position).
glm::mat4 posedWorldMatrix(const SceneObject& object);

// The matrix of a translation, rotation and scale (applied scale first).
glm::mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace zf
