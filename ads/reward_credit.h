#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/adsdk/ad_network.h"

namespace zf {
class Component;
}

namespace ads {

class KorvoRewardedVedio2019;

// One credit of the reward target, as made.
struct CreditRecord {
    std::string key;
    std::variant<int, float> amount;
    zf::adsdk::AdNetwork network;  // whose reward it was (not reported)
};

// Crediting the reward target, shared by every crediting member of the rewarded chain. Networks
// are known to repeat their reward events, and their events outlive scenes: a show opens one
// claim on its network, and only the first reward of that network after it credits. The claims
// and the list of credits are process-wide (reset with the class-wide state).
class RewardCredit {
public:
    // A rewarded video of `network` has been put on the screen: its reward may credit once.
    static void showStarted(zf::adsdk::AdNetwork network);
    // After the member's status text: credits the `KorvoRewardedVedio2019` on the member's
    // object, once per show of `network`, and says so in a short notice. Nothing when the key is
    // absent from the store.
    static void credit(const zf::Component& member, zf::adsdk::AdNetwork network);
    // What the notice of a credit to `target` says ("Reward: +50 coins (now 150)").
    static std::string creditNotice(const KorvoRewardedVedio2019& target);

    static const std::vector<CreditRecord>& credits();
    static void reset();
};

}  // namespace ads
