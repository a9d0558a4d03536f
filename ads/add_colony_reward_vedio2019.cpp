/*
 * Offers a rewarded AdColony ad and hands the request to Chartboost when none is held. The
 * configuration event leads to the first ad request, each show leads to the next, and deliveries
 * fill the inherited `Ad`. The reward result comes back separately through `rewardGranted`, which
 * alone updates the status text and the credit.
 */
#include "ads/add_colony_reward_vedio2019.h"

#include "ads/chartboost_rewaded_vedio2019.h"
#include "ads/reward_credit.h"
#include "ads/status_label.h"
#include "platform/core/engine.h"

namespace ads {

void AddColonyRewardVedio2019::describe(zf::ClassBuilder<AddColonyRewardVedio2019>& b) {
    b.field("CBRewardedVedioScriptRef", &AddColonyRewardVedio2019::CBRewardedVedioScriptRef)
        .field("AppIDAddcolony", &AddColonyRewardVedio2019::AppIDAddcolony)
        .field("ZoneID1", &AddColonyRewardVedio2019::ZoneID1)
        .operation("CallAd", &AddColonyRewardVedio2019::CallAd)
        .operation("RequestAd", &AddColonyRewardVedio2019::RequestAd);
}

void AddColonyRewardVedio2019::beforeFirstFrame() {
    auto* colony = engine().find<zf::adsdk::AdColony>();
    // Without the network no ad ever arrives, so `CallAd` goes straight to the next member.
    if (!colony) return;
    zf::adsdk::AdColonyAppOptions options;
    options.adOrientation = 2;
    colony->configure(AppIDAddcolony, options, {ZoneID1});
    subscribeAdColony(*this, *colony);
}

void AddColonyRewardVedio2019::CallAd() {
    auto* colony = engine().find<zf::adsdk::AdColony>();
    if (colony && Ad) {
        // The show is recorded before the network is asked to display, so the record exists by the
        // time its reward event comes.
        RewardCredit::showStarted(zf::adsdk::AdNetwork::AdColony);
        colony->showAd(Ad);
        RequestAd();
        return;
    }
    // An unset reference ends the chain here, with nothing shown.
    if (auto* next = CBRewardedVedioScriptRef.get()) next->ShowCBRewardedVedio();
}

void AddColonyRewardVedio2019::RequestAd() {
    if (auto* colony = engine().find<zf::adsdk::AdColony>()) {
        zf::adsdk::AdColonyAdOptions popups;
        popups.showPrePopup = true;
        popups.showPostPopup = true;
        colony->requestInterstitialAd(ZoneID1, &popups);
    }
}

// Called for reward events from the process-wide source, after the base class has logged them. A
// granted reward is credited to AdColony; a refused one changes only the status text.
void AddColonyRewardVedio2019::rewardGranted(bool success) {
    if (success) {
        writeStatus(*this, kStatusAddColony, "User Rewarded");
        RewardCredit::credit(*this, zf::adsdk::AdNetwork::AdColony);
    } else {
        writeStatus(*this, kStatusAddColony, "User Not Rewarded");
    }
}

}  // namespace ads
