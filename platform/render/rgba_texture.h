#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

namespace zf {

// A new mipmapped RGBA8 texture from tightly packed pixels, left bound to GL_TEXTURE_2D.
// `minFilter` picks how mip levels are sampled, `wrap` what lies beyond the edges.
GLuint uploadRgbaTexture(int width, int height, const std::uint8_t* rgba, GLint minFilter, GLint wrap);

}  // namespace zf
