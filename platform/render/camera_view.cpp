/*
 * Builds the view and projection matrices for a camera and converts world positions to pixels.
 * ofObject gathers a lens and a pose from a scene object and hands them to looking, which replaces
 * bad lens values. toScreen and pixelsPerMetre then work from the stored matrices, screen size and
 * near distance.
 */
#include "platform/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/posed_transform.h"

namespace zf {

CameraView CameraView::looking(Vec3 position, Quat rotation, float fieldOfViewDeg, float near, float far, Vec2 screen) {
    if (!(fieldOfViewDeg > 1.0f && fieldOfViewDeg < 179.0f)) fieldOfViewDeg = 60.0f;
    // Near and far are replaced as a pair: near 0.5 with far 0.2 gives 0.1 and 1000, so the two
    // stay in order.
    if (!(near > 0.0f) || !(far > near)) {
        near = 0.1f;
        far = 1000.0f;
    }
    CameraView v;
    v.position = position;
    v.forward = glm::normalize(rotation * kForward);
    v.screen = screen;
    v.near_ = near;
    v.view = glm::lookAtLH(position, position + v.forward, glm::normalize(rotation * kUp));
    // A screen of zero height, such as a collapsed window, gets aspect 1 instead of a division by
    // zero.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    v.projection = glm::perspectiveLH_NO(glm::radians(fieldOfViewDeg), aspect, near, far);
    return v;
}

CameraView CameraView::ofObject(const SceneObject* object, Vec2 screen, float fieldOfViewScale) {
    Camera lens;  // the defaults, for an object without a Camera
    if (!object) return looking(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), lens.fieldOfView, lens.near, lens.far, screen);
    if (const Camera* own = object->get<Camera>()) {
        lens.fieldOfView = own->fieldOfView;
        lens.near = own->near;
        lens.far = own->far;
    }
    const glm::mat4 m = posedWorldMatrix(*object);
    const Vec3 position(m[3]);
    // Scale must not squash the view: take the rotation from the normalised axes (or, when a
    // zero scale has flattened an axis, from the object's own rotation).
    const Vec3 x(m[0]), y(m[1]), z(m[2]);
    // Compared with squared lengths, so an axis shorter than 0.0001 counts as flattened;
    // normalising a zero one would give NaN.
    constexpr float kTiny = 1e-8f;
    const Quat rotation = glm::dot(x, x) > kTiny && glm::dot(y, y) > kTiny && glm::dot(z, z) > kTiny
                              ? glm::quat_cast(glm::mat3(glm::normalize(x), glm::normalize(y), glm::normalize(z)))
                              : object->rotation();
    // The range check in looking sees the scaled angle: 120 degrees times 1.5 is 180, which
    // becomes 60.
    return looking(position, rotation, lens.fieldOfView * fieldOfViewScale, lens.near, lens.far, screen);
}

std::optional<Vec3> CameraView::toScreen(Vec3 world) const {
    const float depth = glm::dot(world - position, forward);
    // Rejecting these points first keeps the divide by w below away from zero and from points
    // behind the camera.
    if (depth < near_) return std::nullopt;
    const Vec4 clip = viewProjection() * Vec4(world, 1.0f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Pixel y runs down while ndc y runs up, hence the flip: ndc (0.5, 0.5) on 1280 x 720 gives
    // (960, 180). Points beyond the screen's edges still get coordinates.
    return Vec3((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, depth);
}

}  // namespace zf

namespace zf {

// With a 60 degree view 720 pixels high, a metre at depth 10 spans 1.732 * 360 / 10, about 62
// pixels.
float CameraView::pixelsPerMetre(float depth) const {
    // projection[1][1] is 1 / tan(half the vertical field of view).
    return depth > 0.0f ? projection[1][1] * screen.y * 0.5f / depth : 0.0f;
}

}  // namespace zf
