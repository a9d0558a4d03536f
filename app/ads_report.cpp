/*
 * Builds the JSON account of a run's ads from the simulator's shows and banners and from
 * RewardCredit's process-wide list. Without a simulator the shows stay empty and the banner stays
 * not shown, while the credits are still reported.
 */
#include "app/ads_report.h"

#include "ads/reward_credit.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/core/engine.h"

namespace app {

nlohmann::json adsReport(zf::Engine& engine) {
    using nlohmann::json;
    json shows = json::array();
    // These values stand when no banner is up, so the three keys are present either way.
    json banner = {{"shown", false}, {"network", nullptr}, {"position", nullptr}};
    if (auto* sim = engine.find<zf::adsdk::AdSimulator>()) {
        for (const zf::adsdk::ShowRecord& s : sim->shows())
            shows.push_back({{"network", zf::adsdk::displayName(s.network)},
                             {"kind", zf::adsdk::kindName(s.kind)},
                             {"placement", s.placement}});
        // The first banner on the screen, Korvo Ads before the others.
        if (auto on = sim->banners(); !on.empty())
            banner = {{"shown", true}, {"network", zf::adsdk::displayName(on.front().network)}, {"position", on.front().position}};
    }
    json credits = json::array();
    // The visit keeps the amount's own type: an int credit of 50 becomes a JSON integer, a float
    // one a JSON floating-point number.
    for (const ads::CreditRecord& c : ads::RewardCredit::credits())
        std::visit([&](auto amount) { credits.push_back({{"key", c.key}, {"amount", amount}}); }, c.amount);
    return {{"shows", shows}, {"credits", credits}, {"banner", banner}};
}

}  // namespace app
