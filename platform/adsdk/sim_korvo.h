#pragma once
#include <map>
#include <optional>

#include "platform/adsdk/ad_simulator.h"
#include "platform/adsdk/korvo_ads.h"

namespace zf::adsdk {

// Korvo Ads on the simulator: placements fill a while after initialisation and again a while
// after each show; the banner is the network's, across scenes.
class SimKorvo : public KorvoAds {
public:
    explicit SimKorvo(AdSimulator& sim) : sim_(sim) {}

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(std::string_view placement) const override;
    std::shared_ptr<PlacementContent> placementContent(std::string_view placement) override;
    void show(const std::shared_ptr<PlacementContent>& content, const Component* owner,
              std::function<void(ShowResult)> finished) override;
    void initializeBanner(const std::string& gameId, bool testMode) override;
    void showBanner(std::string_view placement) override;
    void hideBanner(bool destroy) override;

    std::optional<BannerState> banner() const;

private:
    void refill(const std::string& placement);

    AdSimulator& sim_;
    bool initialized_ = false;
    bool bannerInitialized_ = false;
    bool validGame_ = false;
    // When each placement is (or becomes) ready; absent: not filling.
    std::map<std::string, double, std::less<>> readyAt_;
    bool bannerShown_ = false;
};

}  // namespace zf::adsdk
