#include "platform/render/rgba_texture.h"

#include <algorithm>
#include <vector>

#include "platform/render/mip_chain.h"

namespace zf {

GLuint uploadRgbaTexture(int width, int height, const std::uint8_t* rgba, GLint minFilter, GLint wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The levels are made here, not by glGenerateMipmap: a software rasteriser compiles shaders
    // for that at run time, which cost a start tens of milliseconds.
    std::vector<std::uint8_t> level;
    for (int l = 1, w = width, h = height; w > 1 || h > 1; ++l) {
        level = mipLevelBelow(l == 1 ? rgba : level.data(), w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

}  // namespace zf
