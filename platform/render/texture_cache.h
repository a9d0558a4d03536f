#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <string_view>

namespace zf {

// GL textures of the texture recipes, made on first use (tiling, mipmapped; from the pixels a
// worker prepared when it did) and kept for the renderer's life. Needs a current context for
// its whole life.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the recipe `name`; 0 (no texture) for an unknown name.
    GLuint get(std::string_view name);

private:
    std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace zf
