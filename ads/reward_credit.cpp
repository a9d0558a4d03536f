#include "ads/reward_credit.h"

#include <array>
#include <limits>

#include "ads/korvo_rewarded_vedio2019.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui.h"
#include "platform/prefs/preferences_store.h"

namespace ads {
namespace {

struct Ledger {
    std::array<bool, zf::adsdk::kAdNetworkCount> open{};
    std::vector<CreditRecord> credits;
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

// A stored value near the limit stays at the limit instead of wrapping to a negative.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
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
    open = false;
    auto* prefs = member.engine().find<zf::PreferencesStore>();
    if (!prefs || !prefs->hasKey(target->DB_Key)) return;
    if (target->IsRewardedValueInt) {
        prefs->setInt(target->DB_Key, saturatingAdd(prefs->getInt(target->DB_Key), target->RewardedValueInt));
        ledger().credits.push_back({target->DB_Key, target->RewardedValueInt, network});
    } else {
        const float amount = static_cast<float>(target->RewardedValueFloat);
        prefs->setFloat(target->DB_Key, prefs->getFloat(target->DB_Key) + amount);
        ledger().credits.push_back({target->DB_Key, amount, network});
    }
    if (auto* gui = member.engine().find<zf::Gui>()) gui->showNotice(creditNotice(*target));
}

std::string RewardCredit::creditNotice(const KorvoRewardedVedio2019& target) {
    const long long amount = target.IsRewardedValueInt ? target.RewardedValueInt : target.RewardedValueFloat;
    return "Reward: +" + std::to_string(amount) + " " + target.DB_Key + " (now " +
           std::to_string(static_cast<long long>(target.balance())) + ")";
}

const std::vector<CreditRecord>& RewardCredit::credits() { return ledger().credits; }

void RewardCredit::reset() { ledger() = Ledger{}; }

}  // namespace ads
