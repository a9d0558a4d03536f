#pragma once
#include <memory>

#include "platform/core/class_info.h"

namespace zf::adsdk {
class RewardedVideoAd;
}

namespace ads {

// The Audience Network rewarded video: prepares an ad object only; it is never loaded or shown.
class FbRewardedVedio2019 : public zf::ComponentOf<FbRewardedVedio2019> {
public:
    static constexpr const char* kClassName = "FbRewardedVedio2019";
    static void describe(zf::ClassBuilder<FbRewardedVedio2019>& b);

    std::shared_ptr<zf::adsdk::RewardedVideoAd> rewardedVideoAd;

    // Creates the rewarded-video object for the placeholder placement.
    void LoadAdd();
};

}  // namespace ads
