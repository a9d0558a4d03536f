#include "platform/render/sky_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/world_shaders.h"

namespace zf {
namespace {

constexpr int kDomeSegments = 48;
constexpr int kDomeRings = 27;
// A patch is this many segments by this many rings.
constexpr int kPatchSegments = 4;
constexpr int kPatchRings = 3;
constexpr int kPatchColumns = kDomeSegments / kPatchSegments;
constexpr int kPatchBands = kDomeRings / kPatchRings;
static_assert(kDomeSegments % kPatchSegments == 0 && kDomeRings % kPatchRings == 0, "whole patches");
// Patches in view with fewer than this many left out between them are drawn as one run: a draw
// call costs about what a patch's vertices do.
constexpr int kPatchGap = 2;
constexpr int kStars = 1400;
constexpr float kMoonPixels = 26.0f;  // at 720 lines
constexpr float kMoonGlowPixels = 150.0f;

// One point of the sky: a direction, a size and edge hardness, a colour (same layout as the
// star program's attributes 0, 1, 2).
struct SkyPoint {
    Vec3 direction;
    Vec3 size;
    Vec4 color;
};

Vec3 skyColor(const NightLook& look, Vec3 dir, Vec3 towardMoon) {
    const float up = std::max(dir.y, 0.0f);
    Vec3 c = glm::mix(look.horizon, look.zenith, std::sqrt(up));
    const float m = std::max(glm::dot(dir, towardMoon), 0.0f);
    const float m2 = m * m, m4 = m2 * m2, m8 = m4 * m4;
    // The glow fades out at the horizon, where the dome meets the cleared sky below it.
    c += look.moonColor * (m8 * m8 * 0.10f + m4 * 0.04f) * glm::smoothstep(0.0f, 0.15f, up);
    return c;
}

}  // namespace

SkyRenderer::SkyRenderer(const NightLook& look)
    : look_(look),
      dome_(std::make_unique<GlProgram>("sky", WorldShaders::kSkyVertex, WorldShaders::kSkyFragment)),
      points_(std::make_unique<GlProgram>("stars", WorldShaders::kStarVertex, WorldShaders::kStarFragment)) {
    glGenVertexArrays(1, &domeVao_);
    glGenBuffers(1, &domeVbo_);
    glGenBuffers(1, &domeIbo_);
    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointVbo_);
}

SkyRenderer::~SkyRenderer() {
    glDeleteBuffers(1, &domeVbo_);
    glDeleteBuffers(1, &domeIbo_);
    glDeleteBuffers(1, &pointVbo_);
    glDeleteVertexArrays(1, &domeVao_);
    glDeleteVertexArrays(1, &pointVao_);
}

void SkyRenderer::build(Vec3 towardMoon) {
    builtFor_ = towardMoon;
    // The dome: rings from the zenith down to the horizon. Below it the sky is the horizon's
    // colour, which the frame is cleared to: a dome reaching lower would only be rasterised
    // (and depth tested) again over the ground.
    std::vector<SkyPoint> dome;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= kDomeRings; ++r) {
        const float theta = static_cast<float>(r) / kDomeRings * std::numbers::pi_v<float> * 0.5f;
        for (int s = 0; s <= kDomeSegments; ++s) {
            const float phi = static_cast<float>(s) / kDomeSegments * 2.0f * std::numbers::pi_v<float>;
            const Vec3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            dome.push_back({d, Vec3(0.0f), Vec4(skyColor(look_, d, towardMoon), 1.0f)});
        }
    }
    const auto at = [](int r, int s) { return static_cast<std::uint32_t>(r * (kDomeSegments + 1) + s); };
    // Patch by patch, each column of patches from the zenith down, so that what is in view lies
    // in few runs of the index list.
    patches_.assign(static_cast<std::size_t>(kPatchColumns * kPatchBands), Patch{});
    for (int column = 0; column < kPatchColumns; ++column)
        for (int band = 0; band < kPatchBands; ++band) {
            Patch& patch = patches_[static_cast<std::size_t>(column * kPatchBands + band)];
            patch.firstIndex = static_cast<GLsizei>(indices.size());
            for (int r = band * kPatchRings; r < (band + 1) * kPatchRings; ++r)
                for (int s = column * kPatchSegments; s < (column + 1) * kPatchSegments; ++s)
                    indices.insert(indices.end(),
                                   {at(r, s), at(r + 1, s), at(r, s + 1), at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
            patch.indexCount = static_cast<GLsizei>(indices.size()) - patch.firstIndex;
            // The corners' middle; the radius grows below with the corners and the stars.
            Vec3 sum(0.0f);
            for (GLsizei i = patch.firstIndex; i < patch.firstIndex + patch.indexCount; ++i)
                sum += dome[indices[static_cast<std::size_t>(i)]].direction;
            patch.centre = sum / static_cast<float>(patch.indexCount);
            for (GLsizei i = patch.firstIndex; i < patch.firstIndex + patch.indexCount; ++i)
                patch.radius = std::max(patch.radius, glm::distance(patch.centre, dome[indices[static_cast<std::size_t>(i)]].direction));
        }
    domeCount_ = static_cast<GLsizei>(indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(SkyPoint));
    const auto attributes = [stride] {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkyPoint, direction)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkyPoint, size)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkyPoint, color)));
    };
    glBindVertexArray(domeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, domeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(SkyPoint)), dome.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    attributes();

    // Stars from a fixed seed (the same sky every run), fading toward the horizon; the moon last.
    std::vector<SkyPoint> points;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (static_cast<int>(points.size()) < kStars) {
        const Vec3 d = glm::normalize(Vec3(unit(random) * 2.0f - 1.0f, unit(random), unit(random) * 2.0f - 1.0f));
        if (d.y < 0.05f) continue;
        const float bright = std::pow(unit(random), 3.0f);
        const float fade = glm::smoothstep(0.05f, 0.3f, d.y);
        const Vec3 tint = glm::mix(Vec3(1.0f, 0.85f, 0.7f), Vec3(0.75f, 0.85f, 1.0f), unit(random));
        points.push_back({d, Vec3(1.5f + bright * 2.0f, 0.2f, 0.0f), Vec4(tint * (0.25f + bright * 0.75f) * fade, 1.0f)});
    }
    points.push_back({towardMoon, Vec3(kMoonGlowPixels, 0.0f, 0.0f), Vec4(look_.moonColor * 0.10f, 1.0f)});
    points.push_back({towardMoon, Vec3(kMoonPixels, 0.8f, 0.0f), Vec4(Vec3(0.92f, 0.94f, 1.0f), 1.0f)});
    // Each star in the patch of its direction (the moon's glow stays before the moon: the order
    // within a patch is kept). A point is clipped by its centre, so a patch holding the centres
    // holds all that can show.
    const auto patchOf = [](Vec3 d) {
        const float theta = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / (std::numbers::pi_v<float> * 0.5f);
        float phi = std::atan2(d.z, d.x) / (2.0f * std::numbers::pi_v<float>);
        if (phi < 0.0f) phi += 1.0f;
        const int band = std::clamp(static_cast<int>(theta * kPatchBands), 0, kPatchBands - 1);
        const int column = std::clamp(static_cast<int>(phi * kPatchColumns), 0, kPatchColumns - 1);
        return static_cast<std::size_t>(column * kPatchBands + band);
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](const SkyPoint& a, const SkyPoint& b) { return patchOf(a.direction) < patchOf(b.direction); });
    for (Patch& patch : patches_) patch.firstStar = patch.starCount = 0;
    for (std::size_t i = points.size(); i-- > 0;) {
        Patch& patch = patches_[patchOf(points[i].direction)];
        patch.firstStar = static_cast<GLsizei>(i);
        ++patch.starCount;
        patch.radius = std::max(patch.radius, glm::distance(patch.centre, points[i].direction));
    }
    pointCount_ = static_cast<GLsizei>(points.size());
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(SkyPoint)), points.data(), GL_STATIC_DRAW);
    attributes();
    glBindVertexArray(0);
}

void SkyRenderer::draw(const CameraView& view, const Frustum& frustum, Vec3 lightDirection, const NightLook& look) {
    const Vec3 toward = -glm::normalize(lightDirection);
    if (domeCount_ == 0 || glm::distance(toward, builtFor_) > 1e-4f || !(look == look_)) {
        look_ = look;
        build(toward);
    }
    const glm::mat4 vp = view.viewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    dome_->use();
    glUniformMatrix4fv(dome_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(dome_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    // The sky around the eye at a unit's distance: in front of the near plane, inside the far.
    std::vector<bool>& seen = seen_;
    seen.resize(patches_.size());
    for (std::size_t i = 0; i < patches_.size(); ++i)
        seen[i] = frustum.mayContain(view.position + patches_[i].centre, patches_[i].radius);
    // Runs of patches in view (a short gap of patches out of view is drawn through), as
    // [first, end) patch numbers.
    runs_.clear();
    for (std::size_t i = 0; i < patches_.size(); ++i) {
        if (!seen[i]) continue;
        if (!runs_.empty() && i - runs_.back().second <= static_cast<std::size_t>(kPatchGap)) runs_.back().second = i + 1;
        else runs_.emplace_back(i, i + 1);
    }
    draws_ = 0;
    glBindVertexArray(domeVao_);
    for (const auto& [first, end] : runs_) {
        const Patch& a = patches_[first];
        const Patch& b = patches_[end - 1];
        glDrawElements(GL_TRIANGLES, b.firstIndex + b.indexCount - a.firstIndex, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(a.firstIndex) * sizeof(std::uint32_t)));
        ++draws_;
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    points_->use();
    glUniformMatrix4fv(points_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(points_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform1f(points_->uniform("uPixelScale"), view.screen.y / 720.0f);
    glBindVertexArray(pointVao_);
    for (const auto& [first, end] : runs_) {
        // Patches without stars start where the next one does: the run's stars are contiguous.
        GLsizei from = pointCount_, to = 0;
        for (std::size_t i = first; i < end; ++i)
            if (patches_[i].starCount) {
                from = std::min(from, patches_[i].firstStar);
                to = std::max(to, patches_[i].firstStar + patches_[i].starCount);
            }
        if (to <= from) continue;
        glDrawArrays(GL_POINTS, from, to - from);
        ++draws_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace zf
