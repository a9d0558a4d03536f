#pragma once
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/ref.h"

namespace ads {

class AppLovinRewardedVedio2019;

// The head of the rewarded chain (Korvo Ads, then AppLovin, AdColony, Chartboost) and the holder
// of the reward target that every member credits.
class KorvoRewardedVedio2019 : public zf::ComponentOf<KorvoRewardedVedio2019> {
public:
    static constexpr const char* kClassName = "KorvoRewardedVedio2019";
    static void describe(zf::ClassBuilder<KorvoRewardedVedio2019>& b);

    std::string DB_Key;
    bool IsRewardedValueInt = false;
    int RewardedValueInt = 0;
    // An integer amount, added as a float to a float target.
    int RewardedValueFloat = 0;
    zf::Ref<AppLovinRewardedVedio2019> appLovinRewardedVedioScriptRef;

    // Makes the reward target (0) when the store does not have it yet, so that the first video
    // watched on a fresh install credits it.
    void beforeFirstFrame() override;
    // The reward balance now (0 without a store or a key).
    float balance() const;

    // Starts the chain: Korvo Ads when its placement is ready, else the next member.
    void KorvoRewardedVedioOnly();
    // The show's finish: 0 failed, 1 skipped, 2 finished.
    void AdFinished(int result);
};

}  // namespace ads
