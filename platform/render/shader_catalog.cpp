#include "platform/render/shader_catalog.h"

#include "platform/render/ui_renderer.h"
#include "platform/render/world_shaders.h"

namespace zf {

std::vector<ShaderSource> everyShader() {
    using WorldShaders::LitVariant;
    std::vector<ShaderSource> out{
        {"lit", WorldShaders::litVertex(LitVariant::Plain), WorldShaders::litFragment(LitVariant::Plain)},
        {"lit textured", WorldShaders::litVertex(LitVariant::Textured), WorldShaders::litFragment(LitVariant::Textured)},
        {"terrain", WorldShaders::litVertex(LitVariant::Terrain), WorldShaders::litFragment(LitVariant::Terrain)},
        {"sky", WorldShaders::kSkyVertex, WorldShaders::kSkyFragment},
        {"stars", WorldShaders::kStarVertex, WorldShaders::kStarFragment},
        {"particles", WorldShaders::kParticleVertex, WorldShaders::kParticleFragment},
        {"stretch", WorldShaders::kStretchVertex, WorldShaders::kStretchFragment},
    };
    for (const auto& [name, vertex, fragment] : UiRenderer::shaderSources()) out.push_back({name, vertex, fragment});
    return out;
}

}  // namespace zf
