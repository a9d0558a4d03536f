#include "platform/render/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"
#include "platform/physics/terrain.h"
#include "platform/render/atmosphere.h"
#include "platform/render/frame_constants.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/material_table.h"
#include "platform/render/particle_renderer.h"
#include "platform/render/posed_transform.h"
#include "platform/render/scene_lights.h"
#include "platform/render/shape_detail.h"
#include "platform/render/shape_instance.h"
#include "platform/render/shape_meshes.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sky_renderer.h"
#include "platform/render/terrain_mesh.h"
#include "platform/render/texture_cache.h"
#include "platform/render/texture_recipes.h"
#include "platform/render/uniform_buffer.h"
#include "platform/render/world_shaders.h"

namespace zf {

namespace {

// How much the lowest part of a solid is darkened: the shade it casts on itself near the ground.
constexpr float kBakedDarkening = 0.3f;
// Shapes whose radius on the screen is less than this many pixels are left out.
constexpr float kSmallestPixels = 0.6f;

bool onLayers(int layerMask, int layer) { return (static_cast<unsigned>(layerMask) >> (layer & 31)) & 1u; }

}  // namespace

WorldRenderer::WorldRenderer(NightLook look)
    : look_(look),
      sky_(std::make_unique<SkyRenderer>(look)),
      textures_(std::make_unique<TextureCache>()),
      particles_(std::make_unique<ParticleRenderer>()),
      worldInstances_(std::make_unique<ShapeInstanceBuffer>()),
      overInstances_(std::make_unique<ShapeInstanceBuffer>()),
      worldFrame_(std::make_unique<UniformBuffer>()),
      overFrame_(std::make_unique<UniformBuffer>()) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRasteriser_ = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                                       std::strstr(renderer, "SwiftShader"));
    constexpr const char* kNames[] = {"lit", "lit textured", "terrain"};
    for (int v = 0; v < kVariants; ++v)
        for (bool points : {false, true}) {
            const auto variant = static_cast<WorldShaders::LitVariant>(v);
            Lit& l = lit(static_cast<Variant>(v), points);
            l.program = std::make_unique<GlProgram>(std::string(kNames[v]) + (points ? " with point lights" : ""),
                                                    WorldShaders::litVertex(variant, points),
                                                    WorldShaders::litFragment(variant, points));
            const GlProgram& p = *l.program;
            p.use();
            glUniform1i(p.uniform("uTexture"), 0);
            p.bindBlock("Instances", ShapeInstanceBuffer::kBinding);
            p.bindBlock("Frame", FrameConstants::kBinding);
        }
}

WorldRenderer::~WorldRenderer() = default;

const GpuMesh& WorldRenderer::shape(ShapeKind kind, Vec3 size, int detail) {
    const MeshDetail& cut =
        ShapeDetail::kLevels[static_cast<std::size_t>(std::clamp(detail, 0, static_cast<int>(ShapeDetail::kLevels.size()) - 1))];
    if (kind == ShapeKind::Capsule) {
        // A capsule's caps stay round, so its mesh depends on its proportions.
        if (capsules_.size() > 512) capsules_.clear();
        auto& slot = capsules_[{size.x, size.y, size.z, detail}];
        if (!slot) slot = std::make_unique<GpuMesh>(capsuleMesh(size, cut));
        return *slot;
    }
    auto& slot = unitShapes_[{kind, detail}];
    if (!slot) slot = std::make_unique<GpuMesh>(shapeMesh(kind, Vec3(1.0f), cut));
    return *slot;
}

void WorldRenderer::planTerrain(Scene& scene, const SceneLights& lights, const Frustum& frustum, ShapeInstanceBuffer& buffer) {
    terrainRuns_.clear();
    Terrain* terrain = Terrain::active(scene);
    if (!terrain) return;
    if (!terrain_ || terrain_->terrain != terrain || terrain_->version != terrain->version() ||
        terrain_->samples != terrain->samplesPerSide() || terrain_->size != terrain->size) {
        auto t = std::make_unique<TerrainMesh>();
        t->terrain = terrain;
        t->version = terrain->version();
        t->samples = terrain->samplesPerSide();
        t->size = terrain->size;
        t->mesh = std::make_unique<GpuMesh>(terrainMesh(*terrain));
        t->chunks = terrainChunks(*terrain);
        terrain_ = std::move(t);
    }
    const Vec3 corner = terrain->object().position();
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), corner);
    const Vec4 repeats(1.0f, 1.0f, 1.0f, kTerrainGround.repeatsPerMetre);
    const GLuint texture = textures_->get(kTerrainGround.texture);
    // Chunks out of view are left out; those out of every light's range go without point lights.
    // Chunks follow each other in the index list, so neighbours in view lit alike are one draw.
    std::uint32_t runLights = 0;
    for (const TerrainChunk& chunk : terrain_->chunks) {
        const Vec3 centre = corner + (chunk.low + chunk.high) * 0.5f;
        const float radius = glm::length(chunk.high - chunk.low) * 0.5f;
        if (!frustum.mayContain(centre, radius)) continue;
        const std::uint32_t set = lights.reachingBox(corner + chunk.low, corner + chunk.high);
        if (!terrainRuns_.empty()) {
            Run& last = terrainRuns_.back();
            if (runLights == set && last.firstIndex + static_cast<std::size_t>(last.count) == chunk.firstIndex) {
                last.count += static_cast<GLsizei>(chunk.indexCount);
                continue;
            }
        }
        const ShapeInstance instance = ShapeInstance::of(model, Vec4(1.0f), repeats, Vec3(0.0f), set);
        terrainRuns_.push_back({nullptr, buffer.append(&instance, 1), static_cast<GLsizei>(chunk.indexCount),
                                chunk.firstIndex, texture, set != 0, false});
        runLights = set;
    }
}

void WorldRenderer::planRuns(const std::vector<Drawn>& list, ShapeInstanceBuffer& buffer, std::vector<Run>& runs) {
    runs.clear();
    std::vector<ShapeInstance>& instances = instanceData_;
    for (std::size_t i = 0; i < list.size();) {
        const Drawn& d = list[i];
        const bool points = d.lights != 0;
        std::size_t end = i + 1;
        while (end < list.size() && end - i < ShapeInstanceBuffer::kPerDraw && list[end].mesh == d.mesh &&
               list[end].texture == d.texture && (list[end].lights != 0) == points && list[end].twoSided == d.twoSided)
            ++end;
        instances.clear();
        for (std::size_t k = i; k < end; ++k) {
            const Drawn& e = list[k];
            instances.push_back(ShapeInstance::of(
                e.model, e.color, Vec4(e.size, e.repeats),
                Vec3(e.twoSided ? 1.0f : 0.0f, e.twoSided ? 0.0f : kBakedDarkening, e.glows ? 1.0f : 0.0f), e.lights));
        }
        runs.push_back({d.mesh, buffer.append(instances.data(), instances.size()), static_cast<GLsizei>(end - i), 0,
                        d.texture, points, d.twoSided});
        i = end;
    }
}

void WorldRenderer::drawRuns(const std::vector<Run>& runs, const ShapeInstanceBuffer& buffer) {
    const Lit* current = nullptr;
    GLuint boundTexture = ~0u;
    int culling = -1;
    for (const Run& r : runs) {
        Lit& l = lit(!r.mesh ? kTerrain : r.texture ? kTextured : kPlain, r.pointLights);
        if (&l != current) {
            current = &l;
            l.program->use();
        }
        if (r.texture && r.texture != boundTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, r.texture);
            boundTexture = r.texture;
        }
        // Closed solids show only their fronts: their backs need no rasterising.
        if (culling != (r.twoSided ? 0 : 1)) {
            culling = r.twoSided ? 0 : 1;
            if (r.twoSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        }
        if (r.mesh) {
            r.mesh->drawInstances(buffer, r.offset, r.count);
            ++batches_;
        } else {
            buffer.bind(r.offset);
            terrain_->mesh->drawRange(r.firstIndex, static_cast<std::size_t>(r.count));
            ++terrainDraws_;
        }
    }
}

void WorldRenderer::draw(Scene& scene, const CameraView& view, int layerMask) {
    const NightLook look = Atmosphere::lookOf(scene, look_);
    glClearColor(look.horizon.x, look.horizon.y, look.horizon.z, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass(scene, view, layerMask, true, *worldInstances_, *worldFrame_);
}

void WorldRenderer::drawOver(Scene& scene, const CameraView& view, int layerMask) {
    pass(scene, view, layerMask, false, *overInstances_, *overFrame_);
}

void WorldRenderer::pass(Scene& scene, const CameraView& view, int layerMask, bool world, ShapeInstanceBuffer& buffer,
                         UniformBuffer& frame) {
    const NightLook look = Atmosphere::lookOf(scene, look_);
    const SceneLights lights = SceneLights::gather(scene, look, view.position);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    // Meshes wind outward counter-clockwise in the game's left-handed space, which the mirror of
    // the left-handed projection turns clockwise on the screen.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    const FrameConstants constants = FrameConstants::of(view, lights, look);
    frame.set(&constants, sizeof constants, FrameConstants::kBinding);

    // What is in view, by program, texture and mesh, so that state changes are few.
    std::vector<Drawn>& solid = solid_;
    std::vector<Drawn>& seeThrough = seeThrough_;
    solid.clear();
    seeThrough.clear();
    const Frustum frustum(view.viewProjection());
    drawn_ = culled_ = 0;
    for (const ShapeRenderer* s : scene.findAllComponents<ShapeRenderer>()) {
        if (!s->isLive() || s->color.w <= 0.0f || !onLayers(layerMask, s->object().layer())) continue;
        const ShapeKind kind = s->kind();
        const Vec3 size = glm::abs(s->size);
        glm::mat4 model = glm::translate(posedWorldMatrix(s->object()), s->offset);
        // Unit meshes take their size from the matrix; a side of zero would leave no normals.
        const Vec3 meshScale = kind == ShapeKind::Capsule ? Vec3(1.0f) : glm::max(size, Vec3(1e-4f));
        model = glm::scale(model, meshScale);
        const Vec3 centre(model[3]);
        const Vec3 axes(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
        // Its width, height and depth in the world (a capsule's mesh has its size built in).
        const Vec3 extent = kind == ShapeKind::Capsule ? axes * size : axes;
        const float radius = 0.5f * glm::length(extent);
        if (!frustum.mayContain(centre, radius)) {
            ++culled_;
            continue;
        }
        ++drawn_;
        const float depth = glm::dot(centre - view.position, view.forward);
        const float pixelsPerMetre = view.pixelsPerMetre(std::max(depth, 0.1f));
        // Smaller than a pixel (an eye across the field): it would cost a draw and show nothing.
        if (radius * pixelsPerMetre < kSmallestPixels) {
            ++culled_;
            continue;
        }
        const int detail = ShapeDetail::levelFor(ShapeDetail::roundRadius(kind, extent) * pixelsPerMetre);
        Drawn d{&shape(kind, size, detail), model, s->color, meshScale, 1.0f, 0, lights.reaching(centre, radius),
                kind == ShapeKind::Plane, false, depth};
        if (!s->material.empty())
            if (auto look = materialLook(s->material)) {
                d.glows = look->glows;
                d.texture = look->texture.empty() ? 0 : textures_->get(look->texture);
                d.repeats = look->repeatsPerMetre;
                // Texture space in the object's world metres, whatever its scale.
                d.size = axes;
            }
        (s->color.w < 1.0f ? seeThrough : solid).push_back(d);
    }
    // Each shape names its own point lights, so only having some or none parts a run.
    std::sort(solid.begin(), solid.end(), [](const Drawn& a, const Drawn& b) {
        if (a.texture != b.texture) return a.texture < b.texture;
        if ((a.lights != 0) != (b.lights != 0)) return a.lights == 0;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;  // near first: what is hidden behind costs no shading
    });

    if (!seeThrough.empty())
        std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    // Every instance of the pass goes to the driver in one upload, before the first draw.
    buffer.clear();
    planRuns(solid, buffer, solidRuns_);
    if (world) planTerrain(scene, lights, frustum, buffer);
    else terrainRuns_.clear();
    planRuns(seeThrough, buffer, seeThroughRuns_);
    buffer.upload();

    batches_ = terrainDraws_ = 0;
    drawRuns(solidRuns_, buffer);
    if (world) {
        // A software rasteriser starts on what it has been handed while the rest is prepared (a
        // tiling GPU would instead have to write its tiles out and read them back).
        if (softwareRasteriser_) glFlush();
        drawRuns(terrainRuns_, buffer);
        // The sky after the solids, at the far plane behind them: only the pixels they left are shaded.
        glDisable(GL_CULL_FACE);
        sky_->draw(view, frustum, lights.direction, look);
    }
    if (!seeThroughRuns_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRuns(seeThroughRuns_, buffer);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    particles_->draw(scene, view, look.fogDensity, layerMask);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace zf
