/*
 * Shows an AppLovin rewarded ad when one is ready and otherwise passes the request to AdColony.
 * Results return as text messages to this scene object: approval credits the reward, and hiding
 * the ad loads the next one. The listener name must therefore be registered before the first load.
 */
#include "ads/app_lovin_rewarded_vedio2019.h"

#include "ads/add_colony_reward_vedio2019.h"
#include "ads/reward_credit.h"
#include "ads/status_label.h"
#include "platform/adsdk/applovin.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace ads {

void AppLovinRewardedVedio2019::describe(zf::ClassBuilder<AppLovinRewardedVedio2019>& b) {
    b.field("addColonyRewardedVedioScriptRef", &AppLovinRewardedVedio2019::addColonyRewardedVedioScriptRef)
        .operation("ShowVedio", &AppLovinRewardedVedio2019::ShowVedio)
        .receive(zf::adsdk::kOnAppLovinEventReceived, &AppLovinRewardedVedio2019::onAppLovinEventReceived);
}

void AppLovinRewardedVedio2019::beforeFirstFrame() {
    if (auto* lovin = engine().find<zf::adsdk::AppLovin>()) {
        lovin->setListenerObject(object().name());
        lovin->loadIncentInterstitial();
    }
}

void AppLovinRewardedVedio2019::ShowVedio() {
    auto* lovin = engine().find<zf::adsdk::AppLovin>();
    if (lovin && lovin->isIncentInterstitialReady()) {
        // Recorded before the ad opens, so an approval message cannot come ahead of it.
        RewardCredit::showStarted(zf::adsdk::AdNetwork::AppLovin);
        lovin->showIncentInterstitial();
        return;
    }
    if (auto* next = addColonyRewardedVedioScriptRef.get()) next->CallAd();
}

void AppLovinRewardedVedio2019::onAppLovinEventReceived(const std::string& text) {
    // A message may carry more than the keyword, hence the search anywhere in the text. One
    // containing HIDDENREWARDED fails the first three tests and reaches the reload, while
    // LOADEDREWARDED is matched and needs no action.
    auto has = [&text](const char* s) { return text.find(s) != std::string::npos; };
    if (has("REWARDAPPROVEDINFO")) {
        writeStatus(*this, kStatusApLovin, "User Rewarded");
        // Credit follows the approval message, not the show or the closing of the ad.
        RewardCredit::credit(*this, zf::adsdk::AdNetwork::AppLovin);
    } else if (has("LOADEDREWARDED")) {
    } else if (has("LOADREWARDEDFAILED")) {
        writeStatus(*this, kStatusApLovin, "LoadFail Add");
    } else if (has("HIDDENREWARDED")) {
        if (auto* lovin = engine().find<zf::adsdk::AppLovin>()) lovin->loadIncentInterstitial();
    }
}

}  // namespace ads
