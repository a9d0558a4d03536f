#include "platform/render/texture_cache.h"

#include "platform/render/texture_recipes.h"

namespace zf {

TextureCache::~TextureCache() {
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

GLuint TextureCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint id = 0;
    if (auto image = TextureRecipes::make(name)) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Nearest mip level, filtered within it: trilinear costs a software rasteriser dearly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    textures_.emplace(std::string(name), id);
    return id;
}

}  // namespace zf
