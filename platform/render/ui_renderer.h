#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/gl_program.h"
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
    void drawPanel(const OverlayItem& item, Vec2 screen);
    void drawText(const OverlayItem& item, Vec2 screen);
    GLuint texture(const GlyphAtlas& atlas);

    Font* font_;
    std::unique_ptr<GlProgram> panel_, text_;
    std::unique_ptr<PictureRenderer> pictures_;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    GLuint textVao_ = 0, textVbo_ = 0;
    std::map<int, GLuint> textures_;  // by atlas pixel size
    std::vector<float> scratch_;
};

}  // namespace zf
