#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_program.h"
#include "platform/render/night_look.h"

namespace zf {

// The night sky: a dome whose vertex colours hold the gradient and the moon's glow, with stars
// and the moon as soft points, all on the far plane so that only the pixels the world left
// free are shaded. The sky is cut into patches (a few segments by a few rings, with the stars in
// them): only those in view are drawn, since a software rasteriser pays for every vertex of the
// dome and every star. Needs a current GLES 3 context for its whole life.
class SkyRenderer {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit SkyRenderer(const NightLook& look);
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Draws behind what the depth buffer holds; `lightDirection` is the way the moonlight travels.
    // A `look` other than the last one drawn rebuilds the sky.
    // Patches wholly outside `frustum` (the view's) are left out.
    void draw(const CameraView& view, const Frustum& frustum, Vec3 lightDirection, const NightLook& look);

    // Draw calls the last draw made for the dome and for the stars.
    int lastDraws() const { return draws_; }

private:
    // A part of the sky: its triangles' indices and its stars, each a run of the patch order.
    struct Patch {
        Vec3 centre;   // a direction (not of unit length: the middle of its corners)
        float radius;  // around the centre, holding every corner and star of it
        GLsizei firstIndex, indexCount, firstStar, starCount;
    };
    void build(Vec3 towardMoon);

    std::vector<Patch> patches_;
    // Kept from draw to draw so that their storage is not allocated anew every frame.
    std::vector<bool> seen_;
    std::vector<std::pair<std::size_t, std::size_t>> runs_;
    int draws_ = 0;
    NightLook look_;
    std::unique_ptr<GlProgram> dome_, points_;
    GLuint domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0, pointVao_ = 0, pointVbo_ = 0;
    GLsizei domeCount_ = 0, pointCount_ = 0;
    Vec3 builtFor_{0.0f};
};

}  // namespace zf
