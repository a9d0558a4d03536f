#pragma once
#include <optional>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace zf {

class SceneObject;

// A view and a projection of the game's left-handed space (x right, y up, z forward) onto a
// screen of pixels, origin top left.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec2 screen{1280.0f, 720.0f};

    // Seen from `position` facing along `rotation`'s forward axis. A field of view outside
    // (1, 179) degrees becomes 60; near and far outside 0 < near < far become 0.1 and 1000.
    static CameraView looking(Vec3 position, Quat rotation, float fieldOfViewDeg, float near, float far, Vec2 screen);
    // Seen from the object as drawn (posed world transform, scale ignored), with the lens of its
    // Camera component, or the Camera defaults when it has none; from the origin facing +z
    // when `object` is null.
    // `fieldOfViewScale` widens or narrows its field of view (the player's setting).
    static CameraView ofObject(const SceneObject* object, Vec2 screen, float fieldOfViewScale = 1.0f);

    // World to clip space.
    glm::mat4 viewProjection() const { return projection * view; }
    // The point in pixels (x, y) and its depth in front of the camera (z, metres along the view
    // axis); nullopt when it is not in front of the near plane.
    std::optional<Vec3> toScreen(Vec3 world) const;
    // How many pixels one metre spans, facing the camera, at `depth` metres in front of it.
    float pixelsPerMetre(float depth) const;

private:
    float near_ = 0.1f;
};

}  // namespace zf
