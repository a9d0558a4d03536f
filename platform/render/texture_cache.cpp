/*
 * Makes a GL texture the first time a name is asked for, returns the same id afterwards, and
 * deletes the textures with the cache.
 */
#include "platform/render/texture_cache.h"

#include "platform/render/prepared_textures.h"
#include "platform/render/rgba_texture.h"

namespace zf {

TextureCache::~TextureCache() {
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

GLuint TextureCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint id = 0;
    if (auto image = PreparedTextures::take(name)) {
        // Nearest mip level, filtered within it: trilinear costs a software rasteriser dearly.
        id = uploadRgbaTexture(image->width, image->height, image->rgba.data(), GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // A name without an image is stored too, as 0, so later requests for it return at once.
    textures_.emplace(std::string(name), id);
    return id;
}

}  // namespace zf
