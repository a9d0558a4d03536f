#include "platform/adsdk/ad_screen_view.h"

#include "platform/adsdk/ad_screen_control.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/image.h"
#include "platform/gui/text_label.h"

namespace zf::adsdk {
namespace {

// Above every canvas of the game's scenes.
constexpr int kSortOrder = 1 << 20;
constexpr int kBannerSlots = 4;
// A standard banner, 320 by 50 at 720 lines; the Audience Network's spans the width.
constexpr float kBannerHeight = 50.0f / 720.0f;
constexpr float kBannerWidth = 320.0f / 1280.0f;
constexpr Vec4 kBannerColor{0.95f, 0.85f, 0.2f, 0.95f};
constexpr Vec4 kBannerText{0.1f, 0.1f, 0.1f, 1.0f};
constexpr Vec4 kCoverColor{0.06f, 0.07f, 0.1f, 1.0f};
constexpr Vec4 kMarkColor{1.0f, 0.8f, 0.1f, 1.0f};

TextLabel& label(SceneObject& o, Vec4 rect, int fontSize, Vec4 color) {
    auto& l = o.add<TextLabel>();
    l.rect = rect;
    l.fontSize = fontSize;
    l.color = color;
    l.align = 1;
    return l;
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

}  // namespace

void AdScreenView::build(Scene& scene) {
    SceneObject& root = scene.createObject("AdSdkScreen");
    root.add<Canvas>().sortOrder = kSortOrder;
    auto& control = root.add<AdScreenControl>();
    root_ = Ref<SceneObject>(&root);
    bannerSlots_.clear();
    for (int i = 0; i < kBannerSlots; ++i) {
        SceneObject& slot = scene.createObject("AdSdkBanner" + std::to_string(i + 1), &root);
        slot.add<Image>().color = kBannerColor;
        label(slot, {0, 0, 0, 0}, 18, kBannerText);
        slot.setActive(false);
        bannerSlots_.emplace_back(&slot);
    }
    SceneObject& cover = scene.createObject("AdSdkCover", &root);
    auto& coverButton = cover.add<Button>();
    coverButton.rect = {0.0f, 0.0f, 1.0f, 1.0f};
    coverButton.color = kCoverColor;
    coverButton.target = Ref<Component>(&control);
    coverButton.operation = "Cover";
    cover_ = Ref<SceneObject>(&cover);
    auto text = [&](const char* name, Vec4 rect, int size, Vec4 color) {
        SceneObject& o = scene.createObject(name, &root);
        label(o, rect, size, color);
        return Ref<SceneObject>(&o);
    };
    mark_ = text("AdSdkTestAd", {0.1f, 0.25f, 0.8f, 0.14f}, 72, kMarkColor);
    network_ = text("AdSdkNetwork", {0.1f, 0.42f, 0.8f, 0.1f}, 44, Vec4(1.0f));
    placement_ = text("AdSdkPlacement", {0.1f, 0.53f, 0.8f, 0.08f}, 30, Vec4(0.85f, 0.85f, 0.9f, 1.0f));
    hint_ = text("AdSdkHint", {0.1f, 0.78f, 0.8f, 0.06f}, 22, Vec4(0.7f, 0.7f, 0.75f, 1.0f));
    SceneObject& close = scene.createObject("AdSdkClose", &root);
    auto& closeButton = close.add<Button>();
    closeButton.rect = {0.84f, 0.04f, 0.13f, 0.09f};
    closeButton.caption = "Close X";
    closeButton.color = {0.55f, 0.12f, 0.12f, 0.95f};
    closeButton.target = Ref<Component>(&control);
    closeButton.operation = "Close";
    close_ = Ref<SceneObject>(&close);
}

void AdScreenView::sync(Scene& scene, const std::optional<ShowRecord>& fullScreen, const std::vector<BannerState>& banners,
                        bool closesItself) {
    if (!root_ && !fullScreen && banners.empty()) return;
    if (!root_ || &root_->scene() != &scene) build(scene);
    for (int i = 0; i < kBannerSlots; ++i) {
        SceneObject& slot = *bannerSlots_[i];
        const bool on = i < static_cast<int>(banners.size());
        if (on) {
            const BannerState& b = banners[i];
            const Vec4 r = bannerRect(b);
            slot.get<Image>()->rect = r;
            auto* l = slot.get<TextLabel>();
            l->rect = r;
            l->setText(std::string("TEST AD - ") + displayName(b.network) + " banner");
        }
        if (slot.activeSelf() != on) slot.setActive(on);
    }
    const bool up = fullScreen.has_value();
    if (up) {
        mark_->get<TextLabel>()->setText("TEST AD");
        network_->get<TextLabel>()->setText(displayName(fullScreen->network));
        placement_->get<TextLabel>()->setText(std::string(kindName(fullScreen->kind)) + " - placement \"" +
                                              fullScreen->placement + "\"");
        hint_->get<TextLabel>()->setText(closesItself ? "This test ad closes by itself"
                                                      : "Close X, Escape or the gamepad's Back returns to the game");
    }
    for (const Ref<SceneObject>* o : {&cover_, &mark_, &network_, &placement_, &hint_, &close_})
        if ((*o)->activeSelf() != up) (*o)->setActive(up);
}

}  // namespace zf::adsdk
