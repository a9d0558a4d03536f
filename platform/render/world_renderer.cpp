#include "platform/render/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/scene.h"
#include "platform/physics/terrain.h"
#include "platform/render/light.h"
#include "platform/render/posed_transform.h"
#include "platform/render/shape_meshes.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/terrain_mesh.h"

namespace zf {
namespace {

constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor * uColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform bool uTwoSided;
out vec4 fragColor;
void main() {
    vec3 toEye = uCameraPosition - vWorld;
    vec3 n = normalize(vNormal);
    // Flat shapes are seen from both sides: light the side that faces the eye. (Solids must not:
    // at their silhouettes the smoothed normal turns away and would light them from behind.)
    if (uTwoSided && dot(n, toEye) < 0.0) n = -n;
    // Hemisphere ambient: surfaces facing the sky get a little more.
    vec3 light = uAmbient * (0.75 + 0.25 * n.y);
    light += uLightColor * max(dot(n, -uLightDirection), 0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i] - vWorld;
        float dist = length(d);
        float fade = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    vec3 color = vColor.rgb * light;
    float f = uFogDensity * length(toEye);
    float fog = 1.0 - exp(-f * f);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uTowardMoon;
uniform vec3 uMoonColor;
uniform float uStarDensity;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.5));
    float m = max(dot(dir, uTowardMoon), 0.0);
    color += uMoonColor * (smoothstep(0.99935, 0.9996, m) * 1.4 + pow(m, 40.0) * 0.22);
    // Stars: a few cells of a grid over the sky each hold one small point at a random place.
    vec3 g = dir * 180.0;
    vec3 cell = floor(g);
    float pick = hash(cell);
    if (pick < uStarDensity) {
        vec3 centre = cell + 0.5 + (vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.3)) - 0.5) * 0.5;
        float glow = smoothstep(0.45, 0.0, length(g - centre));
        float brightness = 0.3 + 0.7 * hash(cell + 7.9);
        color += vec3(0.85, 0.88, 1.0) * glow * brightness * smoothstep(0.04, 0.25, dir.y);
    }
    // A little noise breaks the 8-bit bands of a dark gradient.
    color += (hash(vec3(gl_FragCoord.xy, 0.5)) - 0.5) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

struct PointLight {
    Vec3 position;
    Vec3 color;
    float range;
    float distance;
};

struct Lights {
    Vec3 direction;
    Vec3 color;
    std::vector<PointLight> points;
};

Lights gatherLights(const Scene& scene, const NightLook& look, Vec3 eye) {
    Lights out{glm::normalize(look.moonDirection), look.moonColor, {}};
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
                     [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    if (out.points.size() > WorldRenderer::kMaxPointLights) out.points.resize(WorldRenderer::kMaxPointLights);
    return out;
}

void setModel(const GlProgram& p, const glm::mat4& model, Vec4 color, bool twoSided) {
    glUniform1i(p.uniform("uTwoSided"), twoSided ? 1 : 0);
    glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(p.uniform("uColor"), 1, glm::value_ptr(color));
}

}  // namespace

WorldRenderer::WorldRenderer(NightLook look)
    : look_(look),
      lit_(std::make_unique<GlProgram>("lit", kLitVertex, kLitFragment)),
      sky_(std::make_unique<GlProgram>("sky", kSkyVertex, kSkyFragment)) {
    glGenVertexArrays(1, &skyVao_);
}

WorldRenderer::~WorldRenderer() { glDeleteVertexArrays(1, &skyVao_); }

const GpuMesh& WorldRenderer::shape(ShapeKind kind, Vec3 size) {
    if (kind == ShapeKind::Capsule) {
        // A capsule's caps stay round, so its mesh depends on its proportions.
        if (capsules_.size() > 256) capsules_.clear();
        auto& slot = capsules_[{size.x, size.y, size.z}];
        if (!slot) slot = std::make_unique<GpuMesh>(capsuleMesh(size));
        return *slot;
    }
    auto& slot = unitShapes_[kind];
    if (!slot) slot = std::make_unique<GpuMesh>(shapeMesh(kind, Vec3(1.0f)));
    return *slot;
}

void WorldRenderer::drawSky(const CameraView& view, Vec3 lightDirection) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_->use();
    const glm::mat4 inverse = glm::inverse(view.viewProjection());
    glUniformMatrix4fv(sky_->uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3fv(sky_->uniform("uZenith"), 1, glm::value_ptr(look_.zenith));
    glUniform3fv(sky_->uniform("uHorizon"), 1, glm::value_ptr(look_.horizon));
    const Vec3 toward = -glm::normalize(lightDirection);
    glUniform3fv(sky_->uniform("uTowardMoon"), 1, glm::value_ptr(toward));
    glUniform3fv(sky_->uniform("uMoonColor"), 1, glm::value_ptr(look_.moonColor));
    glUniform1f(sky_->uniform("uStarDensity"), look_.starDensity);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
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
    setModel(*lit_, glm::translate(glm::mat4(1.0f), terrain->object().position()), Vec4(1.0f), false);
    terrain_->mesh->draw();
}

void WorldRenderer::draw(Scene& scene, const CameraView& view) {
    const Lights lights = gatherLights(scene, look_, view.position);
    glClearColor(look_.horizon.x, look_.horizon.y, look_.horizon.z, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    drawSky(view, lights.direction);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    lit_->use();
    const glm::mat4 vp = view.viewProjection();
    glUniformMatrix4fv(lit_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(lit_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3fv(lit_->uniform("uLightDirection"), 1, glm::value_ptr(glm::normalize(lights.direction)));
    glUniform3fv(lit_->uniform("uLightColor"), 1, glm::value_ptr(lights.color));
    glUniform3fv(lit_->uniform("uAmbient"), 1, glm::value_ptr(look_.ambient));
    glUniform3fv(lit_->uniform("uFogColor"), 1, glm::value_ptr(look_.horizon));
    glUniform1f(lit_->uniform("uFogDensity"), look_.fogDensity);
    glUniform1i(lit_->uniform("uPointCount"), static_cast<GLint>(lights.points.size()));
    for (std::size_t i = 0; i < lights.points.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        glUniform3fv(lit_->uniform(("uPointPosition" + at).c_str()), 1, glm::value_ptr(lights.points[i].position));
        glUniform3fv(lit_->uniform(("uPointColor" + at).c_str()), 1, glm::value_ptr(lights.points[i].color));
        glUniform1f(lit_->uniform(("uPointRange" + at).c_str()), lights.points[i].range);
    }

    drawTerrain(scene);

    struct Drawn {
        const ShapeRenderer* shape;
        glm::mat4 model;
        float depth;
    };
    std::vector<Drawn> seeThrough;
    for (const ShapeRenderer* s : scene.findAllComponents<ShapeRenderer>()) {
        if (!s->isLive() || s->color.w <= 0.0f) continue;
        const ShapeKind kind = s->kind();
        const Vec3 size = glm::abs(s->size);
        glm::mat4 model = glm::translate(posedWorldMatrix(s->object()), s->offset);
        // Unit meshes take their size from the matrix; a side of zero would leave no normals.
        if (kind != ShapeKind::Capsule) model = glm::scale(model, glm::max(size, Vec3(1e-4f)));
        if (s->color.w < 1.0f) {
            seeThrough.push_back({s, model, glm::dot(Vec3(model[3]) - view.position, view.forward)});
            continue;
        }
        setModel(*lit_, model, s->color, kind == ShapeKind::Plane);
        shape(kind, size).draw();
    }
    if (!seeThrough.empty()) {
        std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Drawn& d : seeThrough) {
            setModel(*lit_, d.model, d.shape->color, d.shape->kind() == ShapeKind::Plane);
            shape(d.shape->kind(), glm::abs(d.shape->size)).draw();
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_DEPTH_TEST);
}

}  // namespace zf
