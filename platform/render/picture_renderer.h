#pragma once
#include <map>
#include <memory>

#include <GLES3/gl3.h>

#include "platform/render/gl_program.h"
#include "platform/render/overlay_item.h"

namespace zf {

// Draws picture items: a textured quad, stretched, tinted and turned about its centre. Each
// picture is uploaded once and kept while the renderer lives. Needs a current GLES 3 context.
class PictureRenderer {
public:
    // Throws std::runtime_error when the shader does not build.
    PictureRenderer();
    ~PictureRenderer();
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    // Blending is the caller's.
    void draw(const OverlayItem& item, Vec2 screen);

private:
    GLuint texture(const std::shared_ptr<const Picture>& picture);

    std::unique_ptr<GlProgram> program_;
    GLint screenUniform_ = -1, rectUniform_ = -1, tintUniform_ = -1, angleUniform_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    // Keyed by the picture, which the entry keeps alive so the key stays unique.
    std::map<const Picture*, std::pair<std::shared_ptr<const Picture>, GLuint>> textures_;
};

}  // namespace zf
