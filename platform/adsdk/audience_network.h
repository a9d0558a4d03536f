#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace zf {
class SceneObject;
}

namespace zf::adsdk {

// Facebook Audience Network, as the game uses it: interstitial objects, banner views and
// rewarded-video objects, each for one placement. An object's handlers belong to a component
// and are never called once it is gone; releasing the object (dropping the last pointer)
// disposes of it, and no event of it arrives afterwards.

class InterstitialAd {
public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> closed;
        std::function<void()> activityDestroyed;
    };
    virtual ~InterstitialAd() = default;
    // Ties the ad to a scene object: events stop when that object is gone.
    virtual void registerForImpression(SceneObject& object) = 0;
    virtual void setHandlers(const Component& owner, Handlers handlers) = 0;
    virtual void loadAd() = 0;
    // Loaded and not yet shown.
    virtual bool isValid() const = 0;
    // False when the ad cannot be shown now (not loaded, already shown, another ad on screen).
    virtual bool show() = 0;
};

// Positions of a banner view: an explicit vertical position, the top or the bottom.
enum class AdPosition { Custom = 0, Top = 1, Bottom = 2 };
// The standard banner of height 50.
enum class AdSize { Banner50 = 0 };

class AdView {
public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> impression;
        std::function<void()> clicked;
    };
    virtual ~AdView() = default;
    virtual void registerForImpression(SceneObject& object) = 0;
    virtual void setHandlers(const Component& owner, Handlers handlers) = 0;
    virtual void loadAd() = 0;
    // Shows the view at a vertical position (pixels from the top, at 720 lines), or at the top
    // or the bottom; false before it has loaded.
    virtual bool show(double y) = 0;
    virtual bool show(AdPosition position) = 0;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
};

class AudienceNetwork {
public:
    virtual ~AudienceNetwork() = default;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& placementId) = 0;
    virtual std::shared_ptr<AdView> createAdView(const std::string& placementId, AdSize size) = 0;
    virtual std::shared_ptr<RewardedVideoAd> createRewardedVideo(const std::string& placementId) = 0;
};

}  // namespace zf::adsdk
