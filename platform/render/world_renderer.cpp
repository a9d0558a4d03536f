#include "platform/render/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/scene.h"
#include "platform/physics/terrain.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/material_table.h"
#include "platform/render/particle_renderer.h"
#include "platform/render/posed_transform.h"
#include "platform/render/shape_instance.h"
#include "platform/render/shape_meshes.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sky_renderer.h"
#include "platform/render/terrain_mesh.h"
#include "platform/render/texture_cache.h"
#include "platform/render/world_shaders.h"

namespace zf {

struct WorldRenderer::Lights {
    struct Point {
        Vec3 position;
        Vec3 color;
        float range;
        float distance;
    };
    Vec3 direction;
    Vec3 color;
    std::vector<Point> points;
};

namespace {

// How much the lowest part of a solid is darkened: the shade it casts on itself near the ground.
constexpr float kBakedDarkening = 0.3f;

WorldRenderer::Lights gatherLights(const Scene& scene, const NightLook& look, Vec3 eye) {
    WorldRenderer::Lights out{glm::normalize(look.moonDirection), look.moonColor, {}};
    bool haveDirectional = false;
    for (const Light* l : scene.findAllComponents<Light>()) {
        if (!l->isLive()) continue;
        const Vec3 color = Vec3(l->color) * std::max(l->intensity, 0.0f);
        if (l->kind == LightKind::Point) {
            if (l->range > 0.0f) {
                const Vec3 p = l->object().position();
                out.points.push_back({p, color, l->range, glm::distance(p, eye)});
            }
        } else if (!haveDirectional) {
            haveDirectional = true;
            out.direction = l->object().forward();
            out.color = color;
        }
    }
    // The lights that matter most to what is seen are the ones nearest the eye.
    std::stable_sort(out.points.begin(), out.points.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    if (out.points.size() > WorldRenderer::kMaxPointLights) out.points.resize(WorldRenderer::kMaxPointLights);
    return out;
}

// Levels of detail by the pixels a shape's radius spans on the screen: full when large, then
// coarser; a smooth shape a few pixels across shows no facets.
constexpr std::array<MeshDetail, 3> kDetails{{{24, 16, 8}, {12, 8, 4}, {8, 4, 2}}};
constexpr std::array<float, 2> kDetailPixels{48.0f, 12.0f};
constexpr float kSmallestPixels = 0.6f;

int detailFor(float radiusPixels) {
    int level = 0;
    for (float limit : kDetailPixels)
        if (radiusPixels < limit) ++level;
    return level;
}

bool onLayers(int layerMask, int layer) { return (static_cast<unsigned>(layerMask) >> (layer & 31)) & 1u; }

}  // namespace

WorldRenderer::WorldRenderer(NightLook look)
    : look_(look),
      sky_(std::make_unique<SkyRenderer>(look)),
      textures_(std::make_unique<TextureCache>()),
      particles_(std::make_unique<ParticleRenderer>()),
      instances_(std::make_unique<ShapeInstanceBuffer>()) {
    constexpr const char* kNames[] = {"lit", "lit textured", "terrain"};
    for (int v = 0; v < kVariants; ++v) {
        const auto variant = static_cast<WorldShaders::LitVariant>(v);
        Lit& l = lit_[v];
        l.program = std::make_unique<GlProgram>(kNames[v], WorldShaders::litVertex(variant), WorldShaders::litFragment(variant));
        const GlProgram& p = *l.program;
        l.viewProjection = p.uniform("uViewProjection");
        l.cameraPosition = p.uniform("uCameraPosition");
        l.lightDirection = p.uniform("uLightDirection");
        l.lightColor = p.uniform("uLightColor");
        l.ambient = p.uniform("uAmbient");
        l.fogDensity = p.uniform("uFogDensity");
        l.fogColor = p.uniform("uFogColor");
        l.texture = p.uniform("uTexture");
        l.texture2 = p.uniform("uTexture2");
        l.pointCount = p.uniform("uPointCount");
        l.pointPosition = p.uniform("uPointPosition[0]");
        l.pointColor = p.uniform("uPointColor[0]");
        l.pointRange = p.uniform("uPointRange[0]");
        p.use();
        glUniform1i(l.texture, 0);
        glUniform1i(l.texture2, 1);
    }
}

WorldRenderer::~WorldRenderer() = default;

const GpuMesh& WorldRenderer::shape(ShapeKind kind, Vec3 size, int detail) {
    const MeshDetail& cut = kDetails[static_cast<std::size_t>(std::clamp(detail, 0, static_cast<int>(kDetails.size()) - 1))];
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

void WorldRenderer::setFrame(const Lit& l, const CameraView& view, const Lights& lights) const {
    l.program->use();
    const glm::mat4 vp = view.viewProjection();
    glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(l.cameraPosition, 1, glm::value_ptr(view.position));
    glUniform3fv(l.lightDirection, 1, glm::value_ptr(glm::normalize(lights.direction)));
    glUniform3fv(l.lightColor, 1, glm::value_ptr(lights.color));
    glUniform3fv(l.ambient, 1, glm::value_ptr(look_.ambient));
    glUniform3fv(l.fogColor, 1, glm::value_ptr(look_.horizon));
    glUniform1f(l.fogDensity, look_.fogDensity);
    const auto n = static_cast<GLsizei>(lights.points.size());
    glUniform1i(l.pointCount, n);
    if (n > 0) {
        std::vector<Vec3> positions, colors;
        std::vector<float> ranges;
        for (const auto& p : lights.points) {
            positions.push_back(p.position);
            colors.push_back(p.color);
            ranges.push_back(p.range);
        }
        glUniform3fv(l.pointPosition, n, glm::value_ptr(positions[0]));
        glUniform3fv(l.pointColor, n, glm::value_ptr(colors[0]));
        glUniform1fv(l.pointRange, n, ranges.data());
    }
}

void WorldRenderer::drawTerrain(Scene& scene) {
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
        terrain_ = std::move(t);
    }
    const Lit& l = lit_[kTerrain];
    l.program->use();
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), terrain->object().position());
    // The terrain's vertex array has no instance arrays: these values hold for all of it.
    ShapeInstanceBuffer::setConstant({model, Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f),
                                      Vec4(1.0f), Vec4(1.0f, 1.0f, 1.0f, kTerrainGrass.repeatsPerMetre), Vec3(0.0f)});
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures_->get(kTerrainEarth));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->get(kTerrainGrass.texture));
    glEnable(GL_CULL_FACE);
    terrain_->mesh->draw();
}

void WorldRenderer::draw(Scene& scene, const CameraView& view, int layerMask) {
    glClearColor(look_.horizon.x, look_.horizon.y, look_.horizon.z, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass(scene, view, layerMask, true);
}

void WorldRenderer::drawOver(Scene& scene, const CameraView& view, int layerMask) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    pass(scene, view, layerMask, false);
}

void WorldRenderer::pass(Scene& scene, const CameraView& view, int layerMask, bool world) {
    const Lights lights = gatherLights(scene, look_, view.position);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    // Meshes wind outward counter-clockwise in the game's left-handed space, which the mirror of
    // the left-handed projection turns clockwise on the screen.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    for (const Lit& l : lit_) setFrame(l, view, lights);

    // What is in view, by program, texture and mesh, so that state changes are few.
    struct Drawn {
        const GpuMesh* mesh;
        glm::mat4 model;
        Vec4 color;
        Vec3 size;
        float repeats;
        GLuint texture;
        bool twoSided;
        bool glows;
        float depth;
    };
    std::vector<Drawn> solid, seeThrough;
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
        const float radius =
            0.5f * glm::length(Vec3(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])))) *
            (kind == ShapeKind::Capsule ? glm::length(size) : 1.0f);
        if (!frustum.mayContain(centre, radius)) {
            ++culled_;
            continue;
        }
        ++drawn_;
        const float depth = glm::dot(centre - view.position, view.forward);
        const float pixels = radius * view.pixelsPerMetre(std::max(depth, 0.1f));
        // Smaller than a pixel (an eye across the field): it would cost a draw and show nothing.
        if (pixels < kSmallestPixels) {
            ++culled_;
            continue;
        }
        const int detail = detailFor(pixels);
        Drawn d{&shape(kind, size, detail), model, s->color, meshScale, 1.0f, 0, kind == ShapeKind::Plane, false, depth};
        if (!s->material.empty())
            if (auto look = materialLook(s->material)) {
                d.glows = look->glows;
                d.texture = look->texture.empty() ? 0 : textures_->get(look->texture);
                d.repeats = look->repeatsPerMetre;
                // Texture space in the object's world metres, whatever its scale.
                d.size = Vec3(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
            }
        (s->color.w < 1.0f ? seeThrough : solid).push_back(d);
    }
    std::sort(solid.begin(), solid.end(), [](const Drawn& a, const Drawn& b) {
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;  // near first: what is hidden behind costs no shading
    });

    // One instance per shape, in drawing order; a run of neighbours with the same mesh and texture
    // is one draw call.
    std::vector<ShapeInstance> instances;
    instances.reserve(solid.size() + seeThrough.size());
    if (!seeThrough.empty())
        std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    for (const auto* list : {&solid, &seeThrough})
        for (const Drawn& d : *list) {
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
            instances.push_back({d.model, normal[0], normal[1], normal[2], d.color, Vec4(d.size, d.repeats),
                                 Vec3(d.twoSided ? 1.0f : 0.0f, d.twoSided ? 0.0f : kBakedDarkening, d.glows ? 1.0f : 0.0f)});
        }
    if (!instances.empty()) instances_->upload(instances);

    const Lit* current = nullptr;
    GLuint boundTexture = ~0u;
    // Draws `list`, whose instances start at `first` in the buffer.
    const auto drawRuns = [&](const std::vector<Drawn>& list, std::size_t first) {
        for (std::size_t i = 0; i < list.size();) {
            const Drawn& d = list[i];
            std::size_t end = i + 1;
            while (end < list.size() && list[end].mesh == d.mesh && list[end].texture == d.texture &&
                   list[end].twoSided == d.twoSided)
                ++end;
            const Lit& l = lit_[d.texture ? kTextured : kPlain];
            if (&l != current) {
                current = &l;
                l.program->use();
            }
            if (d.texture && d.texture != boundTexture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, d.texture);
                boundTexture = d.texture;
            }
            // Closed solids show only their fronts: their backs need no rasterising.
            if (d.twoSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            d.mesh->drawInstances(*instances_, first + i, static_cast<GLsizei>(end - i));
            ++batches_;
            i = end;
        }
    };
    batches_ = 0;
    drawRuns(solid, 0);
    if (world) {
        drawTerrain(scene);
        current = nullptr;
        boundTexture = ~0u;
        // The sky after the solids, at the far plane behind them: only the pixels they left are shaded.
        glDisable(GL_CULL_FACE);
        sky_->draw(view, lights.direction);
    }
    if (!seeThrough.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        current = nullptr;
        drawRuns(seeThrough, solid.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    particles_->draw(scene, view, look_.fogDensity, layerMask);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace zf
