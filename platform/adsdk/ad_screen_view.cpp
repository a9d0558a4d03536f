#include "platform/adsdk/ad_screen_view.h"

#include <memory>

#include "platform/adsdk/ad_screen_control.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"

namespace zf::adsdk {
namespace {

// Above every canvas of the game's scenes.
constexpr int kSortOrder = 1 << 20;
// Fractions of the screen.
constexpr Vec4 kCloseRect{0.84f, 0.04f, 0.13f, 0.09f};
constexpr Vec4 kFullScreen{0.0f, 0.0f, 1.0f, 1.0f};
// A standard banner, 320 by 50 at 720 lines; the Audience Network's spans the width.
constexpr float kBannerHeight = 50.0f / 720.0f;
constexpr float kBannerWidth = 320.0f / 1280.0f;

constexpr const char* kCoverPicture = "adsdk_cover";
constexpr const char* kBannerPicture = "adsdk_banner";
constexpr const char* kClosePicture = "adsdk_close";
constexpr const char* kClearPicture = "adsdk_clear";

std::shared_ptr<const Picture> solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto p = std::make_shared<Picture>();
    p->width = 1;
    p->height = 1;
    p->rgba = {r, g, b, a};
    return p;
}

Vec4 pixels(Vec4 fraction, Vec2 screen) {
    return {fraction.x * screen.x, fraction.y * screen.y, fraction.z * screen.x, fraction.w * screen.y};
}

Vec4 bannerRect(const BannerState& b) {
    const bool fullWidth = b.network == AdNetwork::Audience;
    const float w = fullWidth ? 1.0f : kBannerWidth;
    const float x = fullWidth ? 0.0f : 0.5f - w * 0.5f;
    float y = 0.0f;
    if (b.position == "bottom") y = 1.0f - kBannerHeight;
    else if (b.position == "custom") y = b.y / 720.0f;
    return {x, y, w, kBannerHeight};
}

// A picture stretched over `rect` with `caption` centred on it (sized to the rect's height).
GuiDrawCommand panel(Vec4 rect, const char* picture, std::string caption = {}) {
    GuiDrawCommand c{GuiDrawCommand::Kind::Button, rect, std::move(caption), TextureRef{picture}, {}};
    return c;
}

}  // namespace

void AdScreenView::addPictures(Gui& gui) {
    TextureLibrary& t = gui.textures();
    t.add(kCoverPicture, solid(14, 16, 24, 255));
    t.add(kBannerPicture, solid(176, 120, 10, 240));
    t.add(kClosePicture, solid(150, 30, 30, 255));
    t.add(kClearPicture, solid(0, 0, 0, 0));
}

void AdScreenView::build(Scene& scene) {
    SceneObject& root = scene.createObject("AdSdkScreen");
    root.add<Canvas>().sortOrder = kSortOrder;
    auto& control = root.add<AdScreenControl>();
    auto button = [&](const char* name, Vec4 rect, const char* operation) {
        SceneObject& o = scene.createObject(name, &root);
        auto& b = o.add<Button>();
        b.rect = rect;
        b.color = {0.05f, 0.06f, 0.09f, 1.0f};
        b.target = Ref<Component>(&control);
        b.operation = operation;
        return &o;
    };
    button("AdSdkCover", kFullScreen, "Cover");
    // The close button on top of the cover by a canvas order of its own: within one canvas the
    // tie goes by the order the scene lists its buttons, which is not always the order made (an ad
    // carried into a paused level had its close button under the cover).
    button("AdSdkClose", kCloseRect, "Close")->add<Canvas>().sortOrder = kSortOrder + 1;
    root_ = Ref<SceneObject>(&root);
}

void AdScreenView::sync(Scene& scene, bool fullScreenUp) {
    if (!root_ && !fullScreenUp) return;
    if (!root_) build(scene);
    if (root_->activeSelf() != fullScreenUp) root_->setActive(fullScreenUp);
}

void AdScreenView::draw(Gui& gui, const std::optional<ShowRecord>& fullScreen, const std::vector<BannerState>& banners,
                        bool closesItself) {
    const Vec2 screen = gui.screenSize();
    for (const BannerState& b : banners)
        gui.addOverlayCommand(panel(pixels(bannerRect(b), screen), kBannerPicture,
                                    std::string("TEST AD - ") + displayName(b.network)));
    if (!fullScreen) return;
    gui.addOverlayCommand(panel(pixels(kFullScreen, screen), kCoverPicture));
    gui.addOverlayCommand(panel(pixels({0.1f, 0.24f, 0.8f, 0.15f}, screen), kClearPicture, "TEST AD"));
    gui.addOverlayCommand(panel(pixels({0.1f, 0.42f, 0.8f, 0.09f}, screen), kClearPicture, displayName(fullScreen->network)));
    gui.addOverlayCommand(panel(pixels({0.1f, 0.53f, 0.8f, 0.06f}, screen), kClearPicture,
                                std::string(kindName(fullScreen->kind)) + " - placement \"" + fullScreen->placement + "\""));
    gui.addOverlayCommand(panel(pixels({0.1f, 0.78f, 0.8f, 0.045f}, screen), kClearPicture,
                                closesItself ? "This test ad closes by itself"
                                             : "Close X, Escape or the gamepad's Back returns to the game"));
    gui.addOverlayCommand(panel(pixels(kCloseRect, screen), kClosePicture, "Close X"));
}

}  // namespace zf::adsdk
