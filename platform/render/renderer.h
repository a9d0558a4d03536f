#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <GLES3/gl3.h>

#include "platform/core/engine.h"
#include "platform/render/gl_program.h"
#include "platform/render/night_look.h"

namespace zf {

class Font;
class RenderTarget;
class Gui;
class UiRenderer;
class WorldRenderer;

// Draws whole frames of the running game with OpenGL ES 3: the world seen from the scene's main
// camera (at the render scale), the overlay cameras' layers over it (the weapon), then the GUI overlay (canvases, world-space canvases, immediate-mode commands).
// Needs a current GLES 3 context for its whole life; join the engine's frames (addObserver)
// so that a scene change drops what was made for the old scene.
class Renderer : public FrameObserver {
public:
    // A font that cannot be loaded is logged and text is left out; throws std::runtime_error
    // when a shader does not build.
    explicit Renderer(const std::filesystem::path& fontFile, NightLook look = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the engine's current scene into the default framebuffer of `pixels` size, with the
    // GUI service's commands when one is provided. Nothing but the clear colour without a scene.
    void draw(Engine& engine, Vec2 pixels);
    // The fraction of the window's width and height the world is drawn at (then stretched to
    // fit); clamped to [kMinRenderScale, 1]. The GUI is always drawn at full resolution.
    void setRenderScale(float scale);
    float renderScale() const { return scale_; }
    static constexpr float kMinRenderScale = 0.5f;

    // The main view's field of view at rest, in degrees: the scene's camera angles are scaled
    // by it over the usual 65 (the weapon camera keeps its own).
    void setFieldOfView(float degrees) { fovScale_ = degrees > 1.0f ? degrees / kUsualFieldOfView : 1.0f; }
    static constexpr float kUsualFieldOfView = 65.0f;

    // Returns once the driver has carried out every draw call made so far.
    void finish();
    // Saves the frame drawn last (before it is shown) as a PNG; false with the reason logged.
    bool screenshot(const std::filesystem::path& file);

    void sceneChanged(Engine& engine) override;

private:
    std::unique_ptr<Font> font_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<RenderTarget> scaled_;
    std::unique_ptr<GlProgram> stretch_;
    GLuint stretchVao_ = 0;
    float scale_ = 1.0f;
    float fovScale_ = 1.0f;
    Vec2 last_{0.0f};
};

}  // namespace zf
