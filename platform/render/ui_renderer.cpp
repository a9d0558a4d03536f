/*
 * Draws a list of overlay items with one vertex buffer and as few program changes as their order
 * allows. The batch turns the items into vertices and a sequence of runs; all vertices are
 * uploaded once, and the runs are then drawn in order, each as a range of quads or as a picture
 * handed to the picture renderer. Atlas textures are made when a run first needs them and kept by
 * pixel size. The buffers, textures and vertex array are made and deleted here, so a GL context
 * must be current from construction to destruction.
 */
#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/render/font.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/quad_indices.h"

namespace zf {
namespace {

// Panels and glyphs share one program, so a whole overlay between two pictures is one draw.
// A glyph is a panel that fills its quad, and its alpha is the atlas's coverage; a panel takes
// no ink from the atlas (its shape.w of 1 lifts the sample to 1).
constexpr const char* kShapesVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorderColor;
layout(location = 6) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vSize;
flat out vec4 vColor;
flat out vec4 vBorderColor;
flat out vec4 vShape;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vSize = aSize;
    vColor = aColor;
    vBorderColor = aBorderColor;
    vShape = aShape;
    gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// d is the signed distance in pixels to the rounded outline, negative inside, and coverage fades
// over one pixel around it. For a 100 by 40 panel with radius 8, the middle of the left edge has q
// = (8, -12), so d = 0 and coverage is 0.5. The border is the band where d lies within the border
// width of the outline. Shade is applied before the border is mixed in, so it leaves the border
// colour alone.
constexpr const char* kShapesFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in vec2 vSize;
flat in vec4 vColor;
flat in vec4 vBorderColor;
flat in vec4 vShape;  // corner radius, border width, shade, 1 for a panel
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float radius = vShape.x;
    vec2 half_ = vSize * 0.5;
    vec2 p = (vLocal - 0.5) * vSize;
    vec2 q = abs(p) - (half_ - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    vec4 c = vColor;
    c.rgb *= 1.0 + vShape.z * (1.0 - 2.0 * vLocal.y);
    if (vShape.y > 0.0) c = mix(vBorderColor, c, clamp(0.5 - (d + vShape.y), 0.0, 1.0));
    float ink = max(texture(uAtlas, vUv).r, vShape.w);
    fragColor = vec4(c.rgb, c.a * coverage * ink);
}
)";

// The attribute records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so vbo_ and
// vao_ must be bound first. The offset is in bytes, passed as a pointer because the GL signature
// asks for one.
void attribute(GLuint location, int floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

// The font is borrowed, not owned, and may be null. The programs are built before the raw GL names
// below are generated, so a shader that throws leaves none of those behind.
UiRenderer::UiRenderer(Font* font)
    : font_(font),
      shapes_(std::make_unique<GlProgram>("ui shapes", kShapesVertex, kShapesFragment)),
      pictures_(std::make_unique<PictureRenderer>()) {
    screenUniform_ = shapes_->uniform("uScreen");
    shapes_->use();
    // A uniform is set on the program in use, hence use() first. The sampler stays on unit 0, the
    // unit draw binds to.
    glUniform1i(shapes_->uniform("uAtlas"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers the index buffer binding, so this must come after vao_ is bound;
    // later, binding vao_ alone brings the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    attribute(0, 2, offsetof(OverlayVertex, pixel));
    attribute(1, 2, offsetof(OverlayVertex, local));
    attribute(2, 2, offsetof(OverlayVertex, uv));
    attribute(3, 2, offsetof(OverlayVertex, size));
    attribute(4, 4, offsetof(OverlayVertex, color));
    attribute(5, 4, offsetof(OverlayVertex, borderColor));
    attribute(6, 4, offsetof(OverlayVertex, shape));
    glBindVertexArray(0);

    // Runs of panels alone sample this, so what another renderer left bound never matters.
    static constexpr unsigned char kInk = 255;
    glGenTextures(1, &blank_);
    glBindTexture(GL_TEXTURE_2D, blank_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &kInk);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and not read as 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
    for (auto& [size, id] : textures_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &blank_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The pixel size alone is the key, so an atlas is read just at its first use; changes to its
// coverage after that do not reach the texture.
GLuint UiRenderer::texture(const GlyphAtlas& atlas) {
    if (auto it = textures_.find(atlas.pixelSize); it != textures_.end()) return it->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are packed without padding. With the default alignment of 4, an atlas 30 wide would be
    // read as if its rows were 32 bytes long.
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

// Expects vao_ and vbo_ to be bound, since both buffers are reached through the current bindings.
void UiRenderer::upload() {
    const auto& vertices = batch_.vertices();
    const std::size_t quads = vertices.size() / 4;
    if (quads > quadCapacity_) {
        // Room for twice as many, so a growing overlay reallocates only now and then.
        quadCapacity_ = std::max<std::size_t>(quads * 2, 256);
        const std::vector<std::uint32_t> indices = quadIndices(quadCapacity_);
        // The index pattern depends on the quad count alone, so it is rewritten just when the
        // capacity grows. Ten quads reserve 256; a later 300 reserve 600, with 2400 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        vertexCapacity_ = quadCapacity_ * 4;
        // Null data reserves storage only; the vertices are copied in below, on this path and on
        // the one without growth.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(OverlayVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!vertices.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                        vertices.data());
}

void UiRenderer::draw(const std::vector<OverlayItem>& items, Vec2 screen) {
    batch_.build(items, font_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates as coverage: 0.5 over an opaque 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75 and leave the framebuffer partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so upload needs it bound
    // separately.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    upload();
    bool bound = false;  // whether the program and vertex array are this renderer's
    for (const OverlayRun& run : batch_.runs()) {
        if (run.picture) {
            pictures_->draw(*run.picture, screen);
            // The picture renderer uses GL state of its own, so the next run of shapes must set
            // program, screen size and vertex array again.
            bound = false;
            continue;
        }
        if (!bound) {
            shapes_->use();
            glUniform2f(screenUniform_, screen.x, screen.y);
            glBindVertexArray(vao_);
            bound = true;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, run.atlas ? texture(*run.atlas) : blank_);
        // Six indices a quad, with the start given in bytes: a run from quad 10 begins at 10 * 6 *
        // 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

std::vector<std::array<const char*, 3>> UiRenderer::shaderSources() {
    return {{"ui shapes", kShapesVertex, kShapesFragment}};
}

}  // namespace zf
