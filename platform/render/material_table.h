#pragma once
#include <optional>
#include <string_view>

namespace zf {

// What a named material looks like: the texture recipe it is painted with and how often that
// texture repeats per metre of surface.
struct MaterialLook {
    std::string_view texture;  // empty: plain colour
    float repeatsPerMetre = 1.0f;
    bool glows = false;  // shows its own colour whatever the light (eyes, embers, lamps)
};

// The look of a ShapeRenderer's `material` name ("skin", "brick", ...); nullopt for an unknown
// name. The empty name is the plain vertex-coloured look and has no entry.
std::optional<MaterialLook> materialLook(std::string_view name);

// The terrain's texture: grass on the flat, earth on slopes and in patches, both in one.
inline constexpr MaterialLook kTerrainGround{"ground", 0.25f};

}  // namespace zf
