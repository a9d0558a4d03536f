#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace zf::adsdk {

// How a Korvo Ads show ended, as the network reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What a placement holds when asked for its content.
class PlacementContent {
public:
    virtual ~PlacementContent() = default;
    // The content is an ad that can be shown (not a promotion or an empty slot).
    virtual bool isShowableAdContent() const = 0;
};

// Korvo Ads, as the game uses it: placements by name, shows with a finish callback, and a banner.
class KorvoAds {
public:
    virtual ~KorvoAds() = default;

    // Process-wide: once per run is enough; placements fill only after it.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // The placement's content, or null when the network has none for it.
    virtual std::shared_ptr<PlacementContent> placementContent(std::string_view placement) = 0;
    // Shows content from placementContent. `finished` (optional) is called once the show ends,
    // between frames, only while `owner` lives.
    virtual void show(const std::shared_ptr<PlacementContent>& content, const Component* owner,
                      std::function<void(ShowResult)> finished) = 0;

    // The banner service: not tied to any scene.
    virtual void initializeBanner(const std::string& gameId, bool testMode) = 0;
    virtual void showBanner(std::string_view placement) = 0;
    // Hides the banner; with `destroy` false it is kept for a later showBanner.
    virtual void hideBanner(bool destroy) = 0;
};

}  // namespace zf::adsdk
