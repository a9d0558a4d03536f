#pragma once
#include "platform/core/class_info.h"

namespace ads {

// The banner entry point on the scene object "AddCallManager2019". For now it only remembers
// whether the banner is meant to be shown.
class BannerAddsAll : public zf::ComponentOf<BannerAddsAll> {
public:
    static constexpr const char* kClassName = "BannerAddsAll";
    static void describe(zf::ClassBuilder<BannerAddsAll>& b);

    void ShowKorvoBanner();
    // Hides the banner, keeping it for a later show.
    void HideKorvoBanner();

    bool bannerWanted() const { return wanted_; }
    int showRequests() const { return shows_; }
    int hideRequests() const { return hides_; }

private:
    bool wanted_ = false;
    int shows_ = 0;
    int hides_ = 0;
};

}  // namespace ads
