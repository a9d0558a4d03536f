#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zf {

class Scene;

// A height grid whose corner is its object's position: `resolution` × `resolution` samples
// spread over size.x (along x) by size.z (along z), each a fraction 0..1 of size.y. Rotation
// and scale of the object are ignored. A TerrainCollider on the same object makes it solid.
class Terrain : public ComponentOf<Terrain> {
public:
    static constexpr const char* kClassName = "Terrain";
    static void describe(ClassBuilder<Terrain>& b);

    // Samples along each side (at least 2); without heights set, the grid is flat.
    int resolution = 33;
    // Width (x), highest point (y) and length (z), in metres.
    Vec3 size{100.0f, 20.0f, 100.0f};

    // Replaces the samples: `resolution` squared fractions 0..1, row after row along z, each row
    // along x. Throws std::invalid_argument naming the object and the fault (a resolution below
    // 2, a wrong count, a value that is not finite); the old heights stay. Values a little
    // outside 0..1 are clamped.
    void setHeights(int resolution, std::vector<float> normalized);
    // The sample at grid point (x, z) as a fraction of size.y; 0 outside the grid or when flat.
    float heightAt(int x, int z) const;
    // World height of the surface straight above or below `worldPosition` (its y is ignored),
    // on the same triangles the collider uses; positions off the grid take the nearest edge.
    float sampleHeight(Vec3 worldPosition) const;
    // The samples along one side as used now (at least 2).
    int samplesPerSide() const;
    // Changes whenever the heights are replaced.
    std::uint64_t version() const { return version_; }

    // The scene's first live terrain (in the order they were enabled), or null.
    static Terrain* active(Scene& scene);

    // Becomes a candidate for active().
    void onEnabled() override;
    void onDisabled() override;

private:
    std::vector<float> heights_;
    std::uint64_t version_ = 0;
};

}  // namespace zf
