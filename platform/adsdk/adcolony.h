#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/event_source.h"

namespace zf::adsdk {

// An interstitial delivered by AdColony, for one zone. Shown at most once.
class AdColonyInterstitial {
public:
    virtual ~AdColonyInterstitial() = default;
    virtual const std::string& zoneId() const = 0;
    virtual bool expired() const = 0;
};
using AdColonyAd = std::shared_ptr<AdColonyInterstitial>;

struct AdColonyAppOptions {
    // The network's orientation values: 0 portrait, 1 landscape, 2 all.
    int adOrientation = 0;
};

struct AdColonyAdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};

// AdColony's events: process-wide, every subscriber receives each one.
struct AdColonyEvents {
    EventSource<std::vector<std::string>> onConfigurationCompleted;
    EventSource<AdColonyAd> onRequestInterstitial;
    EventSource<std::string> onRequestInterstitialFailedWithZone;
    EventSource<AdColonyAd> onOpened;
    EventSource<AdColonyAd> onClosed;
    EventSource<AdColonyAd> onExpiring;
    EventSource<AdColonyAd, std::string, int> onIAPOpportunity;
    EventSource<std::string, bool, std::string, int> onRewardGranted;
    EventSource<std::string, std::string> onCustomMessageReceived;
};

// AdColony, as the game uses it: configuration with zones, interstitial requests and shows.
class AdColony {
public:
    virtual ~AdColony() = default;
    virtual void configure(const std::string& appId, const AdColonyAppOptions& options,
                           const std::vector<std::string>& zoneIds) = 0;
    virtual void requestInterstitialAd(const std::string& zoneId, const AdColonyAdOptions* options) = 0;
    virtual void showAd(const AdColonyAd& ad) = 0;
    virtual AdColonyEvents& events() = 0;
};

}  // namespace zf::adsdk
