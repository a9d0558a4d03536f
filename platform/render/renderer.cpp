#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/font.h"
#include "platform/render/overlay_builder.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_target.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"
#include "platform/render/world_shaders.h"
#include "platform/core/scene_object.h"

namespace zf {
namespace {

// The part of the depth range the overlay cameras share, in front of the world's.
constexpr float kOverlayDepth = 0.02f;

std::unique_ptr<Font> loadFont(const std::filesystem::path& file) {
    try {
        return std::make_unique<Font>(file);
    } catch (const std::runtime_error& e) {
        log::error(std::string(e.what()) + "; texts will not be drawn");
        return nullptr;
    }
}

}  // namespace

Renderer::Renderer(const std::filesystem::path& fontFile, NightLook look)
    : font_(loadFont(fontFile)),
      world_(std::make_unique<WorldRenderer>(look)),
      ui_(std::make_unique<UiRenderer>(font_.get())),
      scaled_(std::make_unique<RenderTarget>()),
      stretch_(std::make_unique<GlProgram>("stretch", WorldShaders::kStretchVertex, WorldShaders::kStretchFragment)) {
    glGenVertexArrays(1, &stretchVao_);
    stretch_->use();
    glUniform1i(stretch_->uniform("uPicture"), 0);
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &stretchVao_); }

void Renderer::draw(Engine& engine, Vec2 pixels) {
    last_ = pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    Scene* scene = engine.scene();
    if (!scene) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const SceneObject* eye = findMainCamera(*scene);
    const CameraView view = CameraView::ofObject(eye, pixels, fovScale_);
    // Below full scale the world goes to a smaller buffer; the GUI stays sharp at full size.
    const Vec2 inner = glm::max(glm::floor(pixels * scale_), Vec2(1.0f));
    const bool reduced = scale_ < 1.0f && scaled_->bind(inner);
    CameraView worldView = view;
    worldView.screen = reduced ? inner : pixels;
    const Camera* lens = eye ? eye->get<Camera>() : nullptr;
    // The world takes the far part of the depth range and each overlay camera (the weapon's) a
    // slice in front of it, a later one nearer: an overlay is drawn over what is there without
    // clearing depth, a whole-screen clear a software rasteriser pays for in every tile.
    const std::vector<const Camera*> overlays = findOverlayCameras(*scene);
    const auto slices = static_cast<float>(overlays.size());
    glDepthRangef(overlays.empty() ? 0.0f : kOverlayDepth, 1.0f);
    world_->draw(*scene, worldView, lens ? lens->cullingMask : -1);
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        const auto slice = static_cast<float>(i);
        glDepthRangef(kOverlayDepth * (slices - 1.0f - slice) / slices, kOverlayDepth * (slices - slice) / slices);
        CameraView over = CameraView::ofObject(&overlays[i]->object(), worldView.screen);
        world_->drawOver(*scene, over, overlays[i]->cullingMask);
    }
    glDepthRangef(0.0f, 1.0f);
    if (reduced) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        stretch_->use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scaled_->colorTexture());
        glBindVertexArray(stretchVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    ui_->draw(buildOverlay(*scene, engine.find<Gui>(), pixels, view), pixels);
}

void Renderer::setRenderScale(float scale) { scale_ = std::clamp(scale, kMinRenderScale, 1.0f); }

void Renderer::finish() { glFinish(); }

bool Renderer::screenshot(const std::filesystem::path& file) {
    const int w = static_cast<int>(last_.x), h = static_cast<int>(last_.y);
    std::string error;
    if (w <= 0 || h <= 0) {
        log::error("screenshot " + file.string() + ": no frame has been drawn");
        return false;
    }
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run from the bottom; the file's run from the top.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = rgba.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        unsigned char* dst = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        for (int x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
    if (!writePng(file, w, h, rgb, error)) {
        log::error(error);
        return false;
    }
    return true;
}

void Renderer::sceneChanged(Engine&) { world_->forgetTerrain(); }

}  // namespace zf
