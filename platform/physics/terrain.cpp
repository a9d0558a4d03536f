/*
 * Keeps a square grid of height fractions and interpolates it into world heights. The heights
 * change only through setHeights, which also raises the version, but the resolution is a public
 * field, so reads check it against the stored count. Enabling and disabling enter and remove the
 * terrain in the physics world, which active() asks.
 */
#include "platform/physics/terrain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace zf {

void Terrain::describe(ClassBuilder<Terrain>& b) {
    b.field("resolution", &Terrain::resolution).field("size", &Terrain::size);
}

// Checks and clamps its own by-value copy and assigns the members last, so a throw leaves the
// terrain as it was.
void Terrain::setHeights(int res, std::vector<float> normalized) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument("Terrain on '" + object().name() + "': " + what);
    };
    if (res < 2) fail("resolution is " + std::to_string(res) + ", must be at least 2");
    std::size_t want = static_cast<std::size_t>(res) * static_cast<std::size_t>(res);
    if (normalized.size() != want)
        fail(std::to_string(normalized.size()) + " heights for a resolution of " + std::to_string(res) + ", expected " +
             std::to_string(want));
    for (std::size_t i = 0; i < normalized.size(); ++i) {
        if (!std::isfinite(normalized[i])) fail("height " + std::to_string(i) + " is not a finite number");
        normalized[i] = std::clamp(normalized[i], 0.0f, 1.0f);
    }
    resolution = res;
    heights_ = std::move(normalized);
    ++version_;
}

int Terrain::samplesPerSide() const { return std::max(resolution, 2); }

float Terrain::heightAt(int x, int z) const {
    int n = samplesPerSide();
    if (x < 0 || z < 0 || x >= n || z >= n) return 0.0f;
    std::size_t i = static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
    // After a bare edit of the resolution the count no longer matches; the grid then reads as
    // flat, not out of bounds.
    return heights_.size() == static_cast<std::size_t>(n) * static_cast<std::size_t>(n) ? heights_[i] : 0.0f;
}

float Terrain::sampleHeight(Vec3 worldPosition) const {
    int n = samplesPerSide();
    Vec3 corner = object().position();
    auto gridCoord = [n](float world, float origin, float extent) {
        // Negated so that a NaN extent is caught along with zero and negative ones.
        if (!(extent > 0.0f)) return 0.0f;
        // With 33 samples over 100 m, a point 50 m from the corner is at 50 / 100 * 32 = 16.
        return std::clamp((world - origin) / extent * static_cast<float>(n - 1), 0.0f, static_cast<float>(n - 1));
    };
    float gx = gridCoord(worldPosition.x, corner.x, size.x);
    float gz = gridCoord(worldPosition.z, corner.z, size.z);
    // On the far edge gx is n - 1; stopping at n - 2 keeps x0 + 1 inside the grid, with fx = 1.
    int x0 = std::min(static_cast<int>(gx), n - 2);
    int z0 = std::min(static_cast<int>(gz), n - 2);
    // Position within the cell, 0 to 1 each way. Offsets 0.25 and 0.5 sum to 0.75, so h00's
    // triangle is used; 0.75 and 0.5 use h11's.
    float fx = gx - static_cast<float>(x0);
    float fz = gz - static_cast<float>(z0);
    float h00 = heightAt(x0, z0), h10 = heightAt(x0 + 1, z0);
    float h01 = heightAt(x0, z0 + 1), h11 = heightAt(x0 + 1, z0 + 1);
    // Each cell is split along the diagonal from (x+1, z) to (x, z+1), as Bullet's heightfield is.
    float h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                              : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
    return corner.y + h * size.y;
}

Terrain* Terrain::active(Scene& scene) {
    PhysicsWorld* world = scene.system<PhysicsWorld>();
    return world ? world->activeTerrain() : nullptr;
}

void Terrain::onEnabled() { PhysicsWorld::of(scene()).addTerrain(*this); }

void Terrain::onDisabled() {
    if (PhysicsWorld* world = scene().system<PhysicsWorld>()) world->removeTerrain(*this);
}

}  // namespace zf
