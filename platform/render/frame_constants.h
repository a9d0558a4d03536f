#pragma once
#include <GLES3/gl3.h>

#include "platform/core/math.h"
#include "platform/render/scene_lights.h"

namespace zf {

struct CameraView;
struct NightLook;

// What every lit program reads for one pass, set once a pass rather than program by program:
// the "Frame" block of their shaders. The layout is the block's (std140): change both together.
struct FrameConstants {
    // The uniform buffer binding point the lit programs' "Frame" block reads.
    static constexpr GLuint kBinding = 1;

    glm::mat4 viewProjection{1.0f};
    Vec4 cameraPosition{0.0f};
    Vec4 lightDirection{0.0f, -1.0f, 0.0f, 0.0f};
    Vec4 lightColor{0.0f};
    Vec4 ambient{0.0f};
    Vec4 fog{0.0f};  // colour, density
    Vec4 earthDark{0.0f}, earthLight{0.0f}, groundTint{0.0f};
    Vec4 pointPlace[SceneLights::kMaxPoints]{};  // position, range
    Vec4 pointColor[SceneLights::kMaxPoints]{};

    static FrameConstants of(const CameraView& view, const SceneLights& lights, const NightLook& look);
};
static_assert(sizeof(FrameConstants) == sizeof(glm::mat4) + (8 + 2 * SceneLights::kMaxPoints) * sizeof(Vec4),
              "the Frame block's layout");

}  // namespace zf
