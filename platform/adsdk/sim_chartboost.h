/*
 * Holds the cache state and event hub of the simulated network, with separate caches for
 * interstitials and rewarded videos that share one loading routine. The has methods answer from
 * these sets alone, without asking the simulator.
 */
#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/adsdk/ad_simulator.h"
#include "platform/adsdk/chartboost.h"

namespace zf::adsdk {

// Chartboost on the simulator: interstitials and rewarded videos cached per location from the
// profile's "interstitial" and "rewarded" placements, once the identifier and signature are set.
class SimChartboost : public Chartboost {
public:
    explicit SimChartboost(AdSimulator& sim) : sim_(sim) {}

    void setAppIdAndSignature(const std::string& appId, const std::string& appSignature) override;
    void setAutoCacheAds(bool on) override { autoCache_ = on; }
    void cacheInterstitial(const std::string& location) override { cache(interstitials_, location, false); }
    bool hasInterstitial(const std::string& location) const override { return interstitials_.cached.contains(location); }
    void showInterstitial(const std::string& location) override;
    void cacheRewardedVideo(const std::string& location) override { cache(rewarded_, location, true); }
    // A video waiting for the game's answer counts as unavailable, so a second show call meanwhile
    // reports a failure instead of asking twice.
    bool hasRewardedVideo(const std::string& location) const override {
        return rewarded_.cached.contains(location) && !rewarded_.showing.contains(location);
    }
    void showRewardedVideo(const std::string& location) override;
    ChartboostEvents& events() override { return events_; }

private:
    // A location is in loading or cached, not both; showing is used for rewarded videos only, and
    // its entries are still in cached.
    struct Cache {
        std::set<std::string> cached, loading, showing;
    };
    void cache(Cache& c, const std::string& location, bool rewarded);

    AdSimulator& sim_;
    ChartboostEvents events_;
    bool valid_ = false;
    bool autoCache_ = true;
    Cache interstitials_, rewarded_;
};

}  // namespace zf::adsdk
