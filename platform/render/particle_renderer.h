#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/gl_program.h"

namespace zf {

class Scene;

// Draws the particles of every live ParticleEmitter in the scene as camera-facing quads,
// behind the depth buffer's solids and without writing depth: alpha-blended emitters far to
// near first, then the additive ones. Needs a current GLES 3 context for its whole life.
class ParticleRenderer {
public:
    // Throws std::runtime_error when a shader does not build.
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    void draw(const Scene& scene, const CameraView& view, float fogDensity, int layerMask);

private:
    struct Vertex {
        Vec3 centre;
        Vec3 corner;
        Vec4 color;
    };

    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace zf
