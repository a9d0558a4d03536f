#pragma once
#include <memory>
#include <vector>

#include "platform/adsdk/ad_simulator.h"
#include "platform/adsdk/audience_network.h"

namespace zf::adsdk {

class SimAdView;

// Audience Network on the simulator: objects load from the profile's "interstitial" and
// "banner" placements; an empty placement identifier never loads.
class SimAudience : public AudienceNetwork {
public:
    explicit SimAudience(AdSimulator& sim) : sim_(sim) {}

    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& placementId) override;
    std::shared_ptr<AdView> createAdView(const std::string& placementId, AdSize size) override;
    std::shared_ptr<RewardedVideoAd> createRewardedVideo(const std::string& placementId) override;

    // The banner views on the screen, oldest first.
    std::vector<BannerState> banners() const;

private:
    AdSimulator& sim_;
    std::vector<std::weak_ptr<SimAdView>> views_;
};

}  // namespace zf::adsdk
