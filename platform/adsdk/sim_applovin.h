#pragma once
#include <optional>
#include <string>

#include "platform/adsdk/ad_simulator.h"
#include "platform/adsdk/applovin.h"

namespace zf::adsdk {

// AppLovin on the simulator: the profile's "interstitial", "rewarded" and "banner" placements,
// once a non-empty SDK key is set and the SDK initialised. Events are texts sent by name to the
// listener object of the current scene.
class SimAppLovin : public AppLovin {
public:
    explicit SimAppLovin(AdSimulator& sim) : sim_(sim) {}

    void setSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void initializeSdk() override { initialized_ = initialized_ || keySet_; }
    void preloadInterstitial() override { load(interstitial_, "interstitial", "LOADEDINTER", "LOADINTERFAILED"); }
    bool hasPreloadedInterstitial() const override { return interstitial_.ready; }
    void showInterstitial() override;
    void loadIncentInterstitial() override { load(incent_, "rewarded", "LOADEDREWARDED", "LOADREWARDEDFAILED"); }
    bool isIncentInterstitialReady() const override { return incent_.ready; }
    void showIncentInterstitial() override;
    void setListenerObject(const std::string& objectName) override { listener_ = objectName; }
    void showAd(float x, float y) override;

    std::optional<BannerState> banner() const { return banner_; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
    };
    void load(Slot& slot, const char* placement, const char* loaded, const char* failed);
    // Sends the event text to the listener object, if the current scene has one.
    void send(const std::string& text);

    AdSimulator& sim_;
    bool keySet_ = false;
    bool initialized_ = false;
    std::string listener_;
    Slot interstitial_, incent_;
    std::optional<BannerState> banner_;
    bool bannerLoading_ = false;
};

}  // namespace zf::adsdk
