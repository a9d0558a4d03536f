#pragma once
#include <string>

// GLSL ES 3.00 sources of the world's programs. The lit program comes in variants chosen by
// defines at the top: plain vertex colours, one tiling texture, or the terrain's grass and earth
// (one texture read: grass in the colour, the earth's shade in alpha); each with or without point
// lights. Lighting from the moon, the ambient and the fog are worked out per vertex (cheap on a
// software rasteriser); point lights per pixel, and only in the programs for what they reach: a
// pixel's cost on a software rasteriser grows with every value it interpolates and works out. Fragment shaders ask
// for highp: Mesa's software driver turns mediump into 16-bit conversions that more than
// double a pixel's cost.
namespace zf::WorldShaders {

enum class LitVariant { Plain, Textured, Terrain };

std::string litVertex(LitVariant variant, bool pointLights);
std::string litFragment(LitVariant variant, bool pointLights);

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kStarVertex;
extern const char* const kStarFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

}  // namespace zf::WorldShaders
