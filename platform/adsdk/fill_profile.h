#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adsdk/ad_network.h"
#include "platform/adsdk/fill_profile_error.h"

namespace zf::adsdk {

// How a shown rewarded video ends.
enum class Outcome { Completed, Skipped, Failed };

// What one placement of one network does when the game asks it for an ad.
struct PlacementFill {
    bool fills = true;                    // an ad becomes ready at all
    double chance = 1.0;                  // of those requests, the share that fills (drawn each time)
    double readyAfter = 0.5;              // seconds (real time) from the request to readiness
    double capSeconds = 0.0;              // no ad is ready within this long of the last show
    std::optional<std::string> failure;   // the load fails with this error text instead
    std::optional<double> expiresAfter;   // a ready, unshown ad expires after this long
    bool showable = true;                 // Korvo Ads: the content is showable ad content
    Outcome outcome = Outcome::Completed; // rewarded videos: watched, skipped or failed
    bool rewardSuccess = true;            // AdColony: the success flag of the reward event
    std::string rewardName = "coins";
    int rewardAmount = 10;                // what the network reports; the game credits its own
    bool rewardAfterClose = false;        // the reward event comes after the close event
};

// Per network and placement: whether and when ads become ready, fail, expire, are skipped or
// reward, and how often a network repeats each event. Placements by network:
// korvo "video", "rewardedVideo", "banner"; audience "interstitial", "banner", "rewarded";
// chartboost "interstitial", "rewarded"; applovin "interstitial", "rewarded", "banner";
// adcolony "interstitial", "rewarded" (a request with pop-ups is a rewarded one).
class FillProfile {
public:
    // No network answers at all, as when offline: nothing fills and no event comes back, so a
    // run without ads logs nothing of theirs. (A profile that lists no placement still answers:
    // every request fails.)
    static FillProfile none();
    // Every placement fills after half a second, is watched and rewards.
    static FillProfile all();
    // As networks fill a player: each request of every placement fills at kRealisticChance, half
    // a second after it is asked for, and no placement fills again within kRealisticCap seconds
    // of its last show (the window's default).
    static FillProfile realistic();
    static constexpr double kRealisticChance = 0.45;
    static constexpr double kRealisticCap = 60.0;
    // JSON: {"close_after": s, "<network>": {"repeat": n, "<placement>": {fields}}}; a listed
    // placement takes the defaults of `all` for fields it leaves out, an unlisted one never fills.
    static FillProfile parse(const std::string& json, const std::string& origin);
    // "none", "all", "realistic" or a file name.
    static FillProfile fromOption(const std::string& value);

    // The fill of a placement; an unknown placement never fills.
    PlacementFill placement(AdNetwork network, std::string_view name) const;
    void setPlacement(AdNetwork network, const std::string& name, PlacementFill fill);
    // Extra copies of each event the network delivers.
    int repeats(AdNetwork network) const { return repeats_[static_cast<int>(network)]; }
    void setRepeats(AdNetwork network, int n) { repeats_[static_cast<int>(network)] = n; }
    // Seconds a full-screen ad stays up in a headless run before it closes itself.
    double closeAfter() const { return closeAfter_; }
    void setCloseAfter(double s) { closeAfter_ = s; }

    static const std::vector<std::string>& placementsOf(AdNetwork network);
    // False for none(): the networks stay silent.
    bool answers() const { return answers_; }

private:
    std::array<std::map<std::string, PlacementFill, std::less<>>, kAdNetworkCount> placements_;
    std::array<int, kAdNetworkCount> repeats_{};
    double closeAfter_ = 1.0;
    bool answers_ = true;
};

}  // namespace zf::adsdk
