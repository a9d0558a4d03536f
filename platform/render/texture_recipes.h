#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/texture_image.h"

namespace zf {

// The surface textures of the game, each made by a recipe from seeded noise (nothing is loaded
// from files): the same name gives the same pixels on every machine. Every texture tiles.
namespace TextureRecipes {

// The names a ShapeRenderer's material may take: grass, earth, bark, leaves, brick, plaster,
// metal, wood, skin, cloth, concrete; and "ground", the terrain's: grass in the colour and the earth's
// shade (where it lies on earthRamp) in alpha, so that one read gives both.
std::span<const std::string_view> names();

// Two colours and the line between them.
struct Ramp {
    Vec3 dark;
    Vec3 light;
};
// The earth texture's colours: earth is mix(dark, light, the shade "ground" holds in alpha).
Ramp earthRamp();
// The texture of that name at `size` pixels a side (a power of two), or nullopt for an
// unknown name.
std::optional<TextureImage> make(std::string_view name, int size = 128);

}  // namespace TextureRecipes

}  // namespace zf
