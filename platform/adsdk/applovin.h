#pragma once
#include <string>

#include "platform/core/message.h"

namespace zf::adsdk {

// AppLovin talks to the game by sending this message, with the event's text, to the scene
// object whose name was registered as its listener.
inline constexpr MessageDecl kOnAppLovinEventReceived{"onAppLovinEventReceived", ArgType::String};

// AppLovin's banner positions for showAd.
inline constexpr float kAppLovinCenter = -10000.0f;
inline constexpr float kAppLovinLeft = -20000.0f;
inline constexpr float kAppLovinRight = -30000.0f;
inline constexpr float kAppLovinTop = -40000.0f;
inline constexpr float kAppLovinBottom = -50000.0f;

// AppLovin, as the game uses it: the default zone's interstitial and incentivised interstitial,
// and a banner.
class AppLovin {
public:
    virtual ~AppLovin() = default;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadIncentInterstitial() = 0;
    virtual bool isIncentInterstitialReady() const = 0;
    virtual void showIncentInterstitial() = 0;
    // Events go to the scene object of this name (looked up in the current scene each time).
    virtual void setListenerObject(const std::string& objectName) = 0;
    // Shows the banner; x and y are positions (kAppLovinCenter, kAppLovinTop, ...).
    virtual void showAd(float x, float y) = 0;
};

}  // namespace zf::adsdk
