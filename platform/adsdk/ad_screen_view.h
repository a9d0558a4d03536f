#pragma once
#include <optional>
#include <vector>

#include "platform/adsdk/ad_network.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/core/ref.h"

namespace zf {
class Gui;
class Scene;
class SceneObject;
}  // namespace zf

namespace zf::adsdk {

// Draws the networks' ads over everything the game draws: banners at their positions and the
// full-screen test ad (marked "TEST AD", with the network and the placement, never an
// identifier) with its close button. The drawing goes after the game's own immediate-mode
// commands; presses are taken by two controls on a canvas above every other (the close button
// and a cover that swallows the rest), made again in each new scene.
class AdScreenView {
public:
    // Gives the GUI the plain pictures the drawing uses.
    static void addPictures(Gui& gui);
    // Brings the controls of the current scene in line with the full-screen ad.
    void sync(Scene& scene, bool fullScreenUp);
    // Adds the drawing after the draw pass's commands.
    static void draw(Gui& gui, const std::optional<ShowRecord>& fullScreen, const std::vector<BannerState>& banners,
                     bool closesItself);

private:
    void build(Scene& scene);

    Ref<SceneObject> root_;
};

}  // namespace zf::adsdk
