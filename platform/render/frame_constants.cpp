/*
 * Packs the camera, the lights and the night look into the Vec4 layout that the lit shaders read,
 * using the spare w for fog density and point light range.
 */
#include "platform/render/frame_constants.h"

#include <algorithm>

#include "platform/render/camera_view.h"
#include "platform/render/night_look.h"

namespace zf {

FrameConstants FrameConstants::of(const CameraView& view, const SceneLights& lights, const NightLook& look) {
    FrameConstants f;
    f.viewProjection = view.viewProjection();
    f.cameraPosition = Vec4(view.position, 1.0f);
    f.lightDirection = Vec4(glm::normalize(lights.direction), 0.0f);
    f.lightColor = Vec4(lights.color, 0.0f);
    f.ambient = Vec4(look.ambient, 0.0f);
    f.fog = Vec4(look.horizon, look.fogDensity);
    f.earthDark = Vec4(look.earthDark, 0.0f);
    f.earthLight = Vec4(look.earthLight, 0.0f);
    f.groundTint = Vec4(look.groundTint, 0.0f);
    // Lights past kMaxPoints are dropped in list order; unused slots keep their zero colour and
    // range.
    const std::size_t n = std::min<std::size_t>(lights.points.size(), SceneLights::kMaxPoints);
    for (std::size_t i = 0; i < n; ++i) {
        f.pointPlace[i] = Vec4(lights.points[i].position, lights.points[i].range);
        f.pointColor[i] = Vec4(lights.points[i].color, 0.0f);
    }
    return f;
}

}  // namespace zf
