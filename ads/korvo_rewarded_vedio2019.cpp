/*
 * Starts a rewarded video and handles its finish. A request goes to Korvo Ads when the placement
 * is ready and otherwise to the AppLovin member; the result of a show comes back through a
 * callback to AdFinished, which writes the status and, for a finished video, asks for the credit.
 * The component also holds the key, the type flag and the amounts that RewardCredit reads.
 */
#include "ads/korvo_rewarded_vedio2019.h"

#include "ads/app_lovin_rewarded_vedio2019.h"
#include "ads/reward_credit.h"
#include "ads/status_label.h"
#include "platform/adsdk/korvo_ads.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace ads {
namespace {

constexpr const char* kRewardedPlacement = "rewardedVideo";

}  // namespace

void KorvoRewardedVedio2019::describe(zf::ClassBuilder<KorvoRewardedVedio2019>& b) {
    b.field("DB_Key", &KorvoRewardedVedio2019::DB_Key)
        .field("IsRewardedValueInt", &KorvoRewardedVedio2019::IsRewardedValueInt)
        .field("RewardedValueInt", &KorvoRewardedVedio2019::RewardedValueInt)
        .field("RewardedValueFloat", &KorvoRewardedVedio2019::RewardedValueFloat)
        .field("appLovinRewardedVedioScriptRef", &KorvoRewardedVedio2019::appLovinRewardedVedioScriptRef)
        .operation("KorvoRewardedVedioOnly", &KorvoRewardedVedio2019::KorvoRewardedVedioOnly)
        .operation("AdFinished", &KorvoRewardedVedio2019::AdFinished);
}

void KorvoRewardedVedio2019::beforeFirstFrame() {
    auto* prefs = engine().find<zf::PreferencesStore>();
    // A balance already stored is left alone. The entry has to exist early because RewardCredit
    // pays only into a key the store has.
    if (!prefs || DB_Key.empty() || prefs->hasKey(DB_Key)) return;
    // The same flag selects int or float here, in balance and in RewardCredit, so the three must
    // keep agreeing on the type stored under the key.
    if (IsRewardedValueInt) {
        prefs->setInt(DB_Key, 0);
    } else {
        prefs->setFloat(DB_Key, 0.0f);
    }
}

float KorvoRewardedVedio2019::balance() const {
    const auto* prefs = engine().find<zf::PreferencesStore>();
    if (!prefs || DB_Key.empty()) return 0.0f;
    return IsRewardedValueInt ? static_cast<float>(prefs->getInt(DB_Key)) : prefs->getFloat(DB_Key);
}

void KorvoRewardedVedio2019::KorvoRewardedVedioOnly() {
    auto* korvo = engine().find<zf::adsdk::KorvoAds>();
    if (!korvo || !korvo->isReady(kRewardedPlacement)) {
        // A missing service is treated like a placement that is not ready. With no next member
        // set, the request ends here.
        if (auto* next = appLovinRewardedVedioScriptRef.get()) next->ShowVedio();
        return;
    }
    // Ready ends the chain, also when the content is not showable.
    auto content = korvo->placementContent(kRewardedPlacement);
    if (!content || !content->isShowableAdContent()) return;
    RewardCredit::showStarted(zf::adsdk::AdNetwork::Korvo);
    // The enum is cast to the number AdFinished switches on, so its values have to match the cases
    // there.
    korvo->show(content, this, [this](zf::adsdk::ShowResult r) { AdFinished(static_cast<int>(r)); });
}

void KorvoRewardedVedio2019::AdFinished(int result) {
    switch (result) {
        case 2:
            writeStatus(*this, kStatusKorvo, "User Rewarded");
            RewardCredit::credit(*this, zf::adsdk::AdNetwork::Korvo);
            break;
        case 1:
            writeStatus(*this, kStatusKorvo, "User Skiped");
            break;
        case 0:
            writeStatus(*this, kStatusKorvo, "User Failed");
            break;
        default:
            break;
    }
}

}  // namespace ads
