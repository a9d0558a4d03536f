#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/texture_image.h"

namespace zf {

// The surface textures of the game, each made by a recipe from seeded noise (nothing is loaded
// from files): the same name gives the same pixels on every machine. Every texture tiles.
namespace TextureRecipes {

// The names a ShapeRenderer's material may take: grass, earth, bark, leaves, brick, plaster,
// metal, wood, skin, cloth.
std::span<const std::string_view> names();
// The texture of that name at `size` pixels a side (a power of two), or nullopt for an
// unknown name.
std::optional<TextureImage> make(std::string_view name, int size = 128);

}  // namespace TextureRecipes

}  // namespace zf
