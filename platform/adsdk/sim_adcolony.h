#pragma once
#include <set>
#include <string>

#include "platform/adsdk/adcolony.h"
#include "platform/adsdk/ad_simulator.h"

namespace zf::adsdk {

// AdColony on the simulator: configuration answers with the zones it was given (none without an
// application identifier); a request with pop-ups fills from the profile's "rewarded"
// placement, one without from "interstitial". Zones need not have been configured by the same
// caller: the network is one per process.
class SimAdColony : public AdColony {
public:
    explicit SimAdColony(AdSimulator& sim) : sim_(sim) {}

    void configure(const std::string& appId, const AdColonyAppOptions& options,
                   const std::vector<std::string>& zoneIds) override;
    void requestInterstitialAd(const std::string& zoneId, const AdColonyAdOptions* options) override;
    void showAd(const AdColonyAd& ad) override;
    AdColonyEvents& events() override { return events_; }

private:
    AdSimulator& sim_;
    AdColonyEvents events_;
    std::set<std::string> zones_;
};

}  // namespace zf::adsdk
