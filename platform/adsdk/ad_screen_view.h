#pragma once
#include <optional>
#include <vector>

#include "platform/adsdk/ad_network.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/core/ref.h"

namespace zf {
class Scene;
class SceneObject;
class TextLabel;
class Image;
}  // namespace zf

namespace zf::adsdk {

// Draws the networks' ads with the GUI's own elements, on a canvas above every other: banners
// at their positions and the full-screen test ad with its close button. The canvas lives in
// the current scene and is made again in each new one.
class AdScreenView {
public:
    // Brings the canvas of the current scene in line with what the networks show.
    void sync(Scene& scene, const std::optional<ShowRecord>& fullScreen, const std::vector<BannerState>& banners,
              bool closesItself);

private:
    void build(Scene& scene);

    Ref<SceneObject> root_;
    std::vector<Ref<SceneObject>> bannerSlots_;
    Ref<SceneObject> cover_, mark_, network_, placement_, hint_, close_;
};

}  // namespace zf::adsdk
