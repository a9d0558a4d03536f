#pragma once
#include <string>
#include <vector>

#include "platform/adsdk/chartboost.h"
#include "platform/adsdk/subscription.h"
#include "platform/core/class_info.h"

namespace ads {

// The Chartboost member, the end of the rewarded chain: shows a cached rewarded video, or asks
// for one to be cached for the next request.
class ChartboostRewadedVedio2019 : public zf::ComponentOf<ChartboostRewadedVedio2019> {
public:
    static constexpr const char* kClassName = "ChartboostRewadedVedio2019";
    static void describe(zf::ClassBuilder<ChartboostRewadedVedio2019>& b);

    bool showRewardedVideo = true;

    void ShowCBRewardedVedio();

    // The eight rewarded-video handlers, for as long as the component is enabled.
    void onEnabled() override;
    void onDisabled() override { subscriptions_.clear(); }
    void beforeFirstFrame() override;

private:
    void didFailToLoadRewardedVideo(const std::string& location, zf::adsdk::ImpressionError error);
    void didDismissRewardedVideo(const std::string& location);
    void didCloseRewardedVideo(const std::string& location);
    void didClickRewardedVideo(const std::string& location);
    void didCacheRewardedVideo(const std::string& location);
    bool shouldDisplayRewardedVideo(const std::string& location);
    void didCompleteRewardedVideo(const std::string& location, int reward);
    void didDisplayRewardedVideo(const std::string& location);

    std::vector<zf::adsdk::Subscription> subscriptions_;
};

}  // namespace ads
