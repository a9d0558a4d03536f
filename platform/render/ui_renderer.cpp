#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/font.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/text_layout.h"

namespace zf {
namespace {

constexpr const char* kPanelVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec2 uScreen;
uniform vec4 uRect;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    vec2 p = uRect.xy + aCorner * uRect.zw;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kPanelFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform vec4 uRect;
uniform vec4 uColor;
uniform vec4 uBorderColor;
uniform float uRadius;
uniform float uBorder;
uniform float uShade;
out vec4 fragColor;
void main() {
    vec2 half_ = uRect.zw * 0.5;
    vec2 p = (vLocal - 0.5) * uRect.zw;
    vec2 q = abs(p) - (half_ - vec2(uRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    vec4 c = uColor;
    c.rgb *= 1.0 + uShade * (1.0 - 2.0 * vLocal.y);
    if (uBorder > 0.0) c = mix(uBorderColor, c, clamp(0.5 - (d + uBorder), 0.0, 1.0));
    fragColor = vec4(c.rgb, c.a * coverage);
}
)";

constexpr const char* kTextVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
uniform vec2 uOffset;
out vec2 vUv;
void main() {
    vUv = aUv;
    vec2 p = aPixel + uOffset;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kTextFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUv).r);
}
)";

constexpr float kShrinkMargin = 0.92f;  // a shrunk caption keeps this fraction of the width
constexpr float kMinFontPixels = 6.0f;

}  // namespace

UiRenderer::UiRenderer(Font* font)
    : font_(font),
      panel_(std::make_unique<GlProgram>("ui panel", kPanelVertex, kPanelFragment)),
      text_(std::make_unique<GlProgram>("ui text", kTextVertex, kTextFragment)),
      pictures_(std::make_unique<PictureRenderer>()) {
    static constexpr float kCorners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (auto& [size, id] : textures_) glDeleteTextures(1, &id);
    glDeleteBuffers(1, &textVbo_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
}

GLuint UiRenderer::texture(const GlyphAtlas& atlas) {
    if (auto it = textures_.find(atlas.pixelSize); it != textures_.end()) return it->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.coverage.data());
    // Glyphs sit on whole pixels, texel for pixel: nearest sampling keeps their edges exact.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(atlas.pixelSize, id);
    return id;
}

void UiRenderer::draw(const std::vector<OverlayItem>& items, Vec2 screen) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const OverlayItem& item : items) {
        switch (item.kind) {
            case OverlayItem::Kind::Panel: drawPanel(item, screen); break;
            case OverlayItem::Kind::Text: drawText(item, screen); break;
            case OverlayItem::Kind::Picture: pictures_->draw(item, screen); break;
        }
    }
    glDisable(GL_BLEND);
}

void UiRenderer::drawPanel(const OverlayItem& item, Vec2 screen) {
    if (item.rect.z <= 0.0f || item.rect.w <= 0.0f || item.color.w <= 0.0f) return;
    panel_->use();
    glUniform2f(panel_->uniform("uScreen"), screen.x, screen.y);
    glUniform4fv(panel_->uniform("uRect"), 1, glm::value_ptr(item.rect));
    glUniform4fv(panel_->uniform("uColor"), 1, glm::value_ptr(item.color));
    glUniform4fv(panel_->uniform("uBorderColor"), 1, glm::value_ptr(item.borderColor));
    const float radius = std::clamp(item.cornerRadius, 0.0f, std::min(item.rect.z, item.rect.w) * 0.5f);
    glUniform1f(panel_->uniform("uRadius"), radius);
    glUniform1f(panel_->uniform("uBorder"), item.borderWidth);
    glUniform1f(panel_->uniform("uShade"), item.shade);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

void UiRenderer::drawText(const OverlayItem& item, Vec2 screen) {
    if (!font_ || item.text.empty() || item.color.w <= 0.0f) return;
    float pixels = std::max(item.fontPixels, kMinFontPixels);
    const GlyphAtlas* atlas = &font_->atlas(static_cast<int>(std::lround(pixels)));
    TextBlock block = layoutText(*atlas, item.text, item.box);
    if (item.shrinkToFit && block.widest() > item.rect.z * kShrinkMargin && block.widest() > 0.0f) {
        pixels = std::max(kMinFontPixels, pixels * item.rect.z * kShrinkMargin / block.widest());
        atlas = &font_->atlas(static_cast<int>(std::floor(pixels)));
        block = layoutText(*atlas, item.text, item.box);
    }
    if (block.quads.empty()) return;

    scratch_.clear();
    for (const GlyphQuad& q : block.quads) {
        const float x0 = q.pixels.x, y0 = q.pixels.y, x1 = x0 + q.pixels.z, y1 = y0 + q.pixels.w;
        const float corners[6][4] = {{x0, y0, q.uv.x, q.uv.y}, {x1, y0, q.uv.z, q.uv.y}, {x1, y1, q.uv.z, q.uv.w},
                                     {x0, y0, q.uv.x, q.uv.y}, {x1, y1, q.uv.z, q.uv.w}, {x0, y1, q.uv.x, q.uv.w}};
        for (const auto& c : corners) scratch_.insert(scratch_.end(), c, c + 4);
    }
    text_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(*atlas));
    glUniform1i(text_->uniform("uAtlas"), 0);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
    const auto count = static_cast<GLsizei>(scratch_.size() / 4);
    glUniform2f(text_->uniform("uScreen"), screen.x, screen.y);
    if (item.shadow) {
        // Whole-pixel offsets keep the shadow as sharp as the text.
        const float offset = std::max(1.0f, std::round(pixels / 18.0f));
        glUniform2f(text_->uniform("uOffset"), offset, offset);
        const Vec4 shadow{0.0f, 0.0f, 0.0f, 0.7f * item.color.w};
        glUniform4fv(text_->uniform("uColor"), 1, glm::value_ptr(shadow));
        glDrawArrays(GL_TRIANGLES, 0, count);
    }
    glUniform2f(text_->uniform("uOffset"), 0.0f, 0.0f);
    glUniform4fv(text_->uniform("uColor"), 1, glm::value_ptr(item.color));
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

std::vector<std::array<const char*, 3>> UiRenderer::shaderSources() {
    return {{"ui panel", kPanelVertex, kPanelFragment}, {"ui text", kTextVertex, kTextFragment}};
}

}  // namespace zf
