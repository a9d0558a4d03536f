/*
 * Checks a camera's lens settings and picks the objects a scene is viewed from. onCreated only
 * logs; the replacement values it names are put in by CameraView::looking, so the limits in both
 * places must agree. The two finders split live cameras by the overlay flag, but a match by name
 * or tag comes first and is returned without looking at its Camera.
 */
#include "platform/render/camera.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace zf {

void Camera::describe(ClassBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::near)
        .field("far", &Camera::far)
        .field("cullingMask", &Camera::cullingMask)
        .field("overlay", &Camera::overlay);
}

void Camera::onCreated() {
    const std::string where = "Camera on " + object().name() + ": ";
    if (!(fieldOfView > 1.0f && fieldOfView < 179.0f))
        log::error(where + "fieldOfView " + std::to_string(fieldOfView) + " is not between 1 and 179 degrees; using 60");
    if (!(near > 0.0f) || !(far > near))
        log::error(where + "near " + std::to_string(near) + " and far " + std::to_string(far) +
                   " must satisfy 0 < near < far; using 0.1 and 1000");
}

SceneObject* findMainCamera(const Scene& scene) {
    // The object may have no Camera at all; CameraView::ofObject then uses the default lens.
    if (SceneObject* named = scene.find("Main Camera")) return named;
    if (SceneObject* tagged = scene.findWithTag("MainCamera")) return tagged;
    for (Camera* c : scene.findAllComponents<Camera>())
        if (c->isLive() && !c->overlay) return &c->object();
    return nullptr;
}

std::vector<const Camera*> findOverlayCameras(const Scene& scene) {
    std::vector<const Camera*> out;
    for (const Camera* c : scene.findAllComponents<Camera>())
        if (c->isLive() && c->overlay) out.push_back(c);
    return out;
}

}  // namespace zf
