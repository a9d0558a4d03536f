/*
 * Collects shader sources as plain strings: the lit variants, each with and without point lights,
 * then the fixed world programs, then those the UI renderer lists.
 */
#include "platform/render/shader_catalog.h"

#include "platform/render/ui_renderer.h"
#include "platform/render/world_shaders.h"

namespace zf {

std::vector<ShaderSource> everyShader() {
    using WorldShaders::LitVariant;
    std::vector<ShaderSource> out;
    constexpr std::pair<const char*, LitVariant> kLit[] = {
        {"lit", LitVariant::Plain}, {"lit textured", LitVariant::Textured}, {"terrain", LitVariant::Terrain}};
    // The same flag goes to both stages so that they match; one variant yields "terrain" and
    // "terrain with point lights".
    for (const auto& [name, variant] : kLit)
        for (bool points : {false, true})
            out.push_back({std::string(name) + (points ? " with point lights" : ""), WorldShaders::litVertex(variant, points),
                           WorldShaders::litFragment(variant, points)});
    // These are listed by hand, unlike the UI's, so a new world program has to be added here too.
    std::vector<ShaderSource> others{
        {"sky", WorldShaders::kSkyVertex, WorldShaders::kSkyFragment},
        {"stars", WorldShaders::kStarVertex, WorldShaders::kStarFragment},
        {"particles", WorldShaders::kParticleVertex, WorldShaders::kParticleFragment},
        {"stretch", WorldShaders::kStretchVertex, WorldShaders::kStretchFragment},
    };
    out.insert(out.end(), others.begin(), others.end());
    for (const auto& [name, vertex, fragment] : UiRenderer::shaderSources()) out.push_back({name, vertex, fragment});
    return out;
}

}  // namespace zf
