#pragma once
#include <memory>
#include <string>

#include "platform/adsdk/audience_network.h"
#include "platform/core/class_info.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/device/screen_orientation.h"

namespace ads {

class AddCallManager2019;

// The banners, on the scene object "AddCallManager2019": the Korvo Ads banner that game flow
// shows and hides, and (started in scene 0 only) an Audience Network banner view, with
// AppLovin's banner in its place when it fails to load.
class BannerAddsAll : public zf::ComponentOf<BannerAddsAll> {
public:
    static constexpr const char* kClassName = "BannerAddsAll";
    static void describe(zf::ClassBuilder<BannerAddsAll>& b);

    std::shared_ptr<zf::adsdk::AdView> adView;
    zf::adsdk::AdPosition currentAdViewPosition = zf::adsdk::AdPosition::Custom;
    zf::ScreenOrientation currentScreenOrientation = zf::ScreenOrientation::Unknown;
    // The Audience Network placement: scene data, never written to the log, report or screen.
    std::string FbBannerID;
    zf::Ref<AddCallManager2019> addCall;

    // Returns at once; harmless when the banner is not ready or already shown.
    void ShowKorvoBanner();
    // Hides the banner, keeping it for a later show.
    void HideKorvoBanner();
    void LoadBanner();
    // Custom, top, bottom, custom, ...
    void ChangePosition();

    bool bannerWanted() const { return wanted_; }
    int showRequests() const { return shows_; }
    int hideRequests() const { return hides_; }

    // Scene 0 only: the Korvo Ads banner service, its waiting routine and the banner view.
    void beforeFirstFrame() override;
    // Watches the screen for layout changes (a rotation is one).
    void everyFrame() override;

private:
    void SetAdViewPosition(zf::adsdk::AdPosition position);
    zf::Routine ShowBannerWhenReady();
    void layoutChanged();
    zf::ScreenOrientation orientationNow() const;

    bool wanted_ = false;
    int shows_ = 0;
    int hides_ = 0;
    zf::Vec2 layoutSize_{0.0f};
};

}  // namespace ads
