#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/camera_view.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/night_look.h"
#include "platform/render/shape_kind.h"

namespace zf {

class Scene;
class Terrain;

// Draws a scene's world into the bound framebuffer: a night sky, the terrain (when the scene
// has one), and every live ShapeRenderer, lit by the first live directional Light (or the
// moon of the night look) and the nearest point Lights, and fogged with distance. Needs a
// current GLES 3 context for its whole life.
class WorldRenderer {
public:
    static constexpr int kMaxPointLights = 8;

    // Throws std::runtime_error when a shader does not build.
    explicit WorldRenderer(NightLook look = {});
    ~WorldRenderer();

    // Clears colour and depth, then draws; the viewport is already set to the view's screen.
    void draw(Scene& scene, const CameraView& view);
    // Forgets meshes made for the previous scene's terrain (a new scene may reuse its address).
    void forgetTerrain() { terrain_.reset(); }

private:
    struct TerrainMesh {
        const Terrain* terrain = nullptr;
        std::uint64_t version = 0;
        int samples = 0;
        Vec3 size{0.0f};
        std::unique_ptr<GpuMesh> mesh;
    };

    void drawSky(const CameraView& view, Vec3 lightDirection);
    const GpuMesh& shape(ShapeKind kind, Vec3 size);
    void drawTerrain(Scene& scene);

    NightLook look_;
    std::unique_ptr<GlProgram> lit_, sky_;
    GLuint skyVao_ = 0;
    std::map<ShapeKind, std::unique_ptr<GpuMesh>> unitShapes_;
    std::map<std::tuple<float, float, float>, std::unique_ptr<GpuMesh>> capsules_;
    std::unique_ptr<TerrainMesh> terrain_;
};

}  // namespace zf
