#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/gl_program.h"
#include "platform/render/overlay_batch.h"
#include "platform/render/overlay_item.h"

namespace zf {

class Font;
class PictureRenderer;
struct GlyphAtlas;

// Draws overlay items over whatever is in the bound framebuffer, in order, with alpha
// blending: panels as antialiased rounded rectangles, texts from the font's atlases, pictures
// stretched into their rectangles. Without a
// font, texts are skipped and everything else is drawn. Needs a current GLES 3 context for its
// whole life.
class UiRenderer {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit UiRenderer(Font* font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The GLSL sources of its programs: name, vertex, fragment (for checks without a context).
    static std::vector<std::array<const char*, 3>> shaderSources();

    // Draws the items in order over a framebuffer of `screen` pixels; leaves blending off.
    void draw(const std::vector<OverlayItem>& items, Vec2 screen);

private:
    // Copies the batch's vertices into the buffers, which grow but are never made anew for a frame.
    void upload();
    GLuint texture(const GlyphAtlas& atlas);

    Font* font_;
    std::unique_ptr<GlProgram> shapes_;
    GLint screenUniform_ = -1;
    std::unique_ptr<PictureRenderer> pictures_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vertexCapacity_ = 0, quadCapacity_ = 0;  // what the buffers hold room for
    std::map<int, GLuint> textures_;  // by atlas pixel size
    GLuint blank_ = 0;                // one texel of full ink
    OverlayBatch batch_;
};

}  // namespace zf
