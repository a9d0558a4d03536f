/*
 * Pays rewards into the stored balance, at most one for each show of a network. A show raises the
 * network's flag in a process-wide ledger; a credit lowers it, adds the amount, records it and
 * shows a notice. Key and amount come from the KorvoRewardedVedio2019 on the calling member's own
 * object.
 */
#include "ads/reward_credit.h"

#include <array>

#include "ads/korvo_rewarded_vedio2019.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui.h"
#include "platform/prefs/preferences_store.h"

namespace ads {
namespace {

struct Ledger {
    // One flag per network, indexed by the enum's value. It is not a count: two shows with no
    // reward between them still allow one credit.
    std::array<bool, zf::adsdk::kAdNetworkCount> open{};
    std::vector<CreditRecord> credits;
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

}  // namespace

void RewardCredit::showStarted(zf::adsdk::AdNetwork network) { ledger().open[static_cast<int>(network)] = true; }

void RewardCredit::credit(const zf::Component& member, zf::adsdk::AdNetwork network) {
    const auto* target = member.object().get<KorvoRewardedVedio2019>();
    if (!target) {
        zf::log::warning("no KorvoRewardedVedio2019 beside the rewarded member on \"" + member.object().name() +
                         "\": the reward is not credited");
        return;
    }
    bool& open = ledger().open[static_cast<int>(network)];
    if (!open) return;  // a repeat of a reward already credited, or a reward without a show
    // The claim is spent before the store is looked up, so it is used up even when there is no key
    // to credit. A missing target returns earlier and leaves it open.
    open = false;
    auto* prefs = member.engine().find<zf::PreferencesStore>();
    if (!prefs || !prefs->hasKey(target->DB_Key)) return;
    if (target->IsRewardedValueInt) {
        // Added against the file at the next save: another game on the same data folder may credit too.
        prefs->addInt(target->DB_Key, target->RewardedValueInt);
        ledger().credits.push_back({target->DB_Key, target->RewardedValueInt, network});
    } else {
        const float amount = static_cast<float>(target->RewardedValueFloat);
        prefs->addFloat(target->DB_Key, amount);
        ledger().credits.push_back({target->DB_Key, amount, network});
    }
    if (auto* gui = member.engine().find<zf::Gui>()) gui->showNotice(creditNotice(*target));
}

std::string RewardCredit::creditNotice(const KorvoRewardedVedio2019& target) {
    // Both amounts are ints. The balance below loses any fraction in the cast: 150.75 reads as
    // 150.
    const long long amount = target.IsRewardedValueInt ? target.RewardedValueInt : target.RewardedValueFloat;
    return "Reward: +" + std::to_string(amount) + " " + target.DB_Key + " (now " +
           std::to_string(static_cast<long long>(target.balance())) + ")";
}

const std::vector<CreditRecord>& RewardCredit::credits() { return ledger().credits; }

// A fresh ledger closes the claims as well as emptying the list.
void RewardCredit::reset() { ledger() = Ledger{}; }

}  // namespace ads
