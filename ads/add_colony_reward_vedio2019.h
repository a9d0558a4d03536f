#pragma once
#include <string>

#include "ads/ad_colony_handlers.h"
#include "platform/core/class_info.h"
#include "platform/core/ref.h"

namespace ads {

class ChartboostRewadedVedio2019;

// The AdColony member of the rewarded chain, with its own zone, on AdColony's process-wide events.
class AddColonyRewardVedio2019 : public zf::ComponentOf<AddColonyRewardVedio2019>, public AdColonyHandlers {
public:
    static constexpr const char* kClassName = "AddColonyRewardVedio2019";
    static void describe(zf::ClassBuilder<AddColonyRewardVedio2019>& b);

    zf::Ref<ChartboostRewadedVedio2019> CBRewardedVedioScriptRef;
    // Network identifiers: scene data, never written to the log, the report or the screen.
    std::string AppIDAddcolony;
    std::string ZoneID1;

    // Shows `Ad` when there is one and asks for the next, else passes on to Chartboost.
    void CallAd();
    // Asks for an interstitial of the rewarded zone, with the pop-ups on.
    void RequestAd();

    void beforeFirstFrame() override;
    void onDestroyed() override { unsubscribeAdColony(); }

private:
    void requestAfterConfiguration() override { RequestAd(); }
    void rewardGranted(bool success) override;
};

}  // namespace ads
