#pragma once
#include <GLES3/gl3.h>

#include <memory>

#include "platform/render/camera_view.h"
#include "platform/render/gl_program.h"
#include "platform/render/night_look.h"

namespace zf {

// The night sky: a dome whose vertex colours hold the gradient and the moon's glow, with stars
// and the moon as soft points, all on the far plane so that only the pixels the world left
// free are shaded. Needs a current GLES 3 context for its whole life.
class SkyRenderer {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit SkyRenderer(const NightLook& look);
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Draws behind what the depth buffer holds; `lightDirection` is the way the moonlight travels.
    // A `look` other than the last one drawn rebuilds the sky.
    void draw(const CameraView& view, Vec3 lightDirection, const NightLook& look);

private:
    void build(Vec3 towardMoon);

    NightLook look_;
    std::unique_ptr<GlProgram> dome_, points_;
    GLuint domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0, pointVao_ = 0, pointVbo_ = 0;
    GLsizei domeCount_ = 0, pointCount_ = 0;
    Vec3 builtFor_{0.0f};
};

}  // namespace zf
