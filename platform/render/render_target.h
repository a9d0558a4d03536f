#pragma once
#include <GLES3/gl3.h>

#include "platform/core/math.h"

namespace zf {

// An off-screen colour and depth buffer that the world is drawn into at a reduced resolution
// and then stretched onto the window's framebuffer (by drawing its colour texture: a software
// driver's framebuffer blit is several times slower). Needs a current context for its whole life.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the buffers for drawing, (re)made at `pixels` when their size differs; false (and
    // the default framebuffer bound) when the driver cannot make them.
    bool bind(Vec2 pixels);
    // The colour drawn, as a filtered texture (valid after a successful bind).
    GLuint colorTexture() const { return color_; }

private:
    void release();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace zf
