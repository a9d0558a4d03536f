/*
 * Draws picture items one at a time as textured, tinted and optionally turned rectangles. The
 * constructor prepares a unit quad that the vertex shader stretches to the item's rect, and draw
 * uploads a picture through texture() the first time it is needed. It sets neither blending nor
 * depth testing, so the caller's state decides how transparent pixels mix.
 */
#include "platform/render/picture_renderer.h"

#include "platform/render/rgba_texture.h"

#include <glm/gtc/type_ptr.hpp>

namespace zf {
namespace {

// The turn happens in pixels, before the division by the screen size, so a rotated picture is not
// skewed on a wide screen. Flipping y puts pixel (0, 0) at clip position (-1, 1) and makes
// positive angles clockwise.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec2 uScreen;
uniform vec4 uRect;
uniform float uAngle;
out vec2 vUv;
void main() {
    vUv = aCorner;
    vec2 half_ = uRect.zw * 0.5;
    vec2 local = (aCorner - 0.5) * uRect.zw;
    float c = cos(uAngle), s = sin(uAngle);
    vec2 p = uRect.xy + half_ + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv) * uTint;
}
)";

}  // namespace

PictureRenderer::PictureRenderer() : program_(std::make_unique<GlProgram>("ui picture", kVertex, kFragment)) {
    screenUniform_ = program_->uniform("uScreen");
    rectUniform_ = program_->uniform("uRect");
    tintUniform_ = program_->uniform("uTint");
    angleUniform_ = program_->uniform("uAngle");
    program_->use();
    glUniform1i(program_->uniform("uPicture"), 0);
    glUseProgram(0);
    // Two triangles; the corners double as texture coordinates, so the picture's first row lands
    // at the top.
    static constexpr float kCorners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

PictureRenderer::~PictureRenderer() {
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.second);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

GLuint PictureRenderer::texture(const std::shared_ptr<const Picture>& picture) {
    // The key is the picture's address, so pixels changed after the first upload would not show.
    if (auto it = textures_.find(picture.get()); it != textures_.end()) return it->second.second;
    const GLuint id =
        uploadRgbaTexture(picture->width, picture->height, picture->rgba.data(), GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE);
    // The entry shares ownership of the picture, so its address cannot be reused by another one
    // while the key exists. Entries stay until the renderer is destroyed.
    textures_.emplace(picture.get(), std::make_pair(picture, id));
    return id;
}

void PictureRenderer::draw(const OverlayItem& item, Vec2 screen) {
    const auto& picture = item.picture;
    if (!picture || picture->width <= 0 || picture->height <= 0 || item.rect.z <= 0.0f || item.rect.w <= 0.0f) return;
    // The upload reads four bytes per pixel, so 64 by 32 needs 8192; a shorter buffer would be
    // read past its end. Widening before multiplying avoids int overflow.
    if (picture->rgba.size() < static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4)
        return;
    program_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(picture));
    glUniform2f(screenUniform_, screen.x, screen.y);
    glUniform4fv(rectUniform_, 1, glm::value_ptr(item.rect));
    glUniform4fv(tintUniform_, 1, glm::value_ptr(item.color));
    glUniform1f(angleUniform_, glm::radians(item.rotation));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

}  // namespace zf
