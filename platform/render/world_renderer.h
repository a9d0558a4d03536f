#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/night_look.h"
#include "platform/render/shape_instance.h"
#include "platform/render/shape_kind.h"
#include "platform/render/terrain_mesh.h"

namespace zf {

class Scene;
class Terrain;
class ShapeRenderer;
class SkyRenderer;
class TextureCache;
class ParticleRenderer;
class Frustum;
class UniformBuffer;
struct SceneLights;

// Draws a scene's world into the bound framebuffer: the terrain (when the scene has one) in
// grass and earth, every live ShapeRenderer in view (plain or in its material's texture), the
// night sky behind them, then the see-through shapes and the particles, lit by the first live
// directional Light (or the moon of the night look) and the point Lights whose range reaches
// them, and fogged with distance. Needs a current GLES 3 context for its whole life.
class WorldRenderer {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit WorldRenderer(NightLook look = {});
    ~WorldRenderer();

    // Clears colour and depth, then draws the objects on the layers of `layerMask` as seen by
    // `view`; the viewport is already set to the view's screen.
    void draw(Scene& scene, const CameraView& view, int layerMask = -1);
    // Draws the objects of `layerMask` over what is there, without sky or terrain (the weapon
    // camera's pass). It does not clear depth: the caller gives it a depth range (glDepthRangef)
    // nearer than all that was drawn before, so it is over the world and still in order itself.
    void drawOver(Scene& scene, const CameraView& view, int layerMask);
    // Forgets meshes made for the previous scene's terrain (a new scene may reuse its address).
    void forgetTerrain() { terrain_.reset(); }
    // Objects drawn and left out by the last pass (culled by the view volume).
    int lastDrawn() const { return drawn_; }
    int lastCulled() const { return culled_; }
    // Draw calls the last pass made for its shapes (runs of one mesh and texture are one call)
    // and for the terrain (runs of neighbouring chunks lit alike are one call).
    int lastShapeDraws() const { return batches_; }
    int lastTerrainDraws() const { return terrainDraws_; }

private:
    enum Variant { kPlain, kTextured, kTerrain, kVariants };
    struct Lit {
        std::unique_ptr<GlProgram> program;
    };
    struct TerrainMesh {
        const Terrain* terrain = nullptr;
        std::uint64_t version = 0;
        int samples = 0;
        Vec3 size{0.0f};
        std::unique_ptr<GpuMesh> mesh;
        std::vector<TerrainChunk> chunks;
    };
    // A shape in view, as the pass sorts and batches it.
    struct Drawn {
        const GpuMesh* mesh;
        glm::mat4 model;
        Vec4 color;
        Vec3 size;
        float repeats;
        GLuint texture;
        std::uint32_t lights;  // the pass's point lights that reach it (a bit each)
        bool twoSided;
        bool glows;
        float depth;
    };
    // One draw call of the pass: a run of shapes of one mesh, texture and program, or a run of
    // neighbouring terrain chunks (mesh null) lit alike.
    struct Run {
        const GpuMesh* mesh;
        std::size_t offset;  // of its instances in the pass's buffer
        GLsizei count;       // instances, or the terrain's indices
        std::size_t firstIndex;  // the terrain's
        GLuint texture;
        bool pointLights;
        bool twoSided;
    };
    // The program for a variant, with point lights or without.
    Lit& lit(Variant variant, bool pointLights) { return lit_[static_cast<std::size_t>(variant) * 2 + (pointLights ? 1 : 0)]; }
    void pass(Scene& scene, const CameraView& view, int layerMask, bool world, ShapeInstanceBuffer& buffer,
              UniformBuffer& frame);
    // Appends the runs of `list` (sorted so that shapes drawn alike are neighbours) to the pass.
    void planRuns(const std::vector<Drawn>& list, ShapeInstanceBuffer& buffer, std::vector<Run>& runs);
    // Draws the runs, changing program, texture and culling only where they differ.
    void drawRuns(const std::vector<Run>& runs, const ShapeInstanceBuffer& buffer);
    // The mesh of a shape at a level of detail (0 full, higher coarser).
    const GpuMesh& shape(ShapeKind kind, Vec3 size, int detail);
    // The runs of the terrain's chunks in view (none without a terrain).
    void planTerrain(Scene& scene, const SceneLights& lights, const Frustum& frustum, ShapeInstanceBuffer& buffer);

    NightLook look_;
    std::array<Lit, kVariants * 2> lit_;
    std::unique_ptr<SkyRenderer> sky_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::map<std::pair<ShapeKind, int>, std::unique_ptr<GpuMesh>> unitShapes_;
    std::map<std::tuple<float, float, float, int>, std::unique_ptr<GpuMesh>> capsules_;
    std::unique_ptr<TerrainMesh> terrain_;
    // One buffer for the world's pass and one for the pass drawn over it, so that the second
    // never overwrites instances the first's draws still read.
    std::unique_ptr<ShapeInstanceBuffer> worldInstances_, overInstances_;
    std::unique_ptr<UniformBuffer> worldFrame_, overFrame_;  // the passes' FrameConstants
    // Kept from pass to pass so that their storage is not allocated anew every frame.
    std::vector<Drawn> solid_, seeThrough_;
    std::vector<ShapeInstance> instanceData_;
    std::vector<Run> solidRuns_, terrainRuns_, seeThroughRuns_;
    int drawn_ = 0, culled_ = 0, batches_ = 0, terrainDraws_ = 0;
    bool softwareRasteriser_ = false;  // the driver rasterises on the CPU, behind the calls
};

}  // namespace zf
