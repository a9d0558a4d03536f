/*
 * Builds the table that decides, for each network and placement, whether a simulated ad request
 * fills and how the ad then behaves. fromOption picks a preset or reads a file and hands its text
 * to parse, which walks the JSON network by network while placementFrom turns each placement
 * object into a PlacementFill. Failures to read the file, bad JSON and bad settings are reported
 * as FillProfileError. Later lookups go through placement(), which indexes by the network's
 * numeric value.
 */
#include "platform/adsdk/fill_profile.h"

#include "platform/core/file_reader.h"
#include "platform/core/json_error.h"
#include "platform/core/json_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zf::adsdk {
namespace {

using nlohmann::json;

// The presets and parse both walk this list, so a network missing from it gets no preset fills and
// its key is rejected as unknown.
constexpr std::array<AdNetwork, kAdNetworkCount> kNetworks{AdNetwork::Korvo, AdNetwork::Audience, AdNetwork::Chartboost,
                                                           AdNetwork::AppLovin, AdNetwork::AdColony};
constexpr int kMaxRepeats = 10;

// Never returns, so a caller can test, fail, and then read the value without an else. A message
// reads like "ads.json: $.korvo.video.after: expected seconds ...".
[[noreturn]] void fail(const std::string& origin, const std::string& path, const std::string& what) {
    throw FillProfileError(origin + ": " + path + ": " + what);
}

double seconds(const json& v, const std::string& origin, const std::string& path) {
    // The type is tested first because get<double>() throws the JSON library's own error on a
    // string or object. Both ends are allowed.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 86400.0)
        fail(origin, path, "expected seconds from 0 to 86400, got " + v.dump());
    return v.get<double>();
}

// A JSON integer from lo to hi; get<int>() alone would wrap 4294967297 to 1.
std::optional<int> wholeNumber(const json& v, long long lo, long long hi) {
    // A number written as 3.0 is a float to the JSON library and is refused here, although its
    // value is whole.
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // The comparison is made unsigned, since a value above the signed 64-bit range would turn
        // negative if cast. A negative hi is ruled out first because its cast would become a huge
        // limit. lo is not compared here, so it has to be 0 or less, as in both calls.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto i = v.get<std::int64_t>();
    // Negative numbers from parsed text arrive here: with lo 0, as for "repeat", -1 gives nullopt.
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<int>(i);
}

bool flag(const json& v, const std::string& origin, const std::string& path) {
    if (!v.is_boolean()) fail(origin, path, "expected true or false, got " + v.dump());
    return v.get<bool>();
}

std::string text(const json& v, const std::string& origin, const std::string& path) {
    if (!v.is_string()) fail(origin, path, "expected a string, got " + v.dump());
    return v.get<std::string>();
}

PlacementFill placementFrom(const json& j, const std::string& origin, const std::string& path) {
    if (!j.is_object()) fail(origin, path, "expected an object of placement settings, got " + j.dump());
    // Starts from the defaults, and each key found overwrites one field, so {} is a placement that
    // fills after 0.5 seconds.
    PlacementFill f;
    for (const auto& [key, v] : j.items()) {
        const std::string at = path + "." + key;
        if (key == "fill") {
            // true, false, or the chance that a request fills.
            if (v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0) {
                f.chance = v.get<double>();
                // Keeps the two fields in step: 0.3 gives chance 0.3 and fills true, while 0 gives
                // fills false.
                f.fills = f.chance > 0.0;
            } else if (v.is_boolean()) {
                // The chance stays at 1.0 either way, so true means every request and false is
                // carried by fills alone.
                f.fills = v.get<bool>();
            } else {
                fail(origin, at, "expected true, false or a chance from 0 to 1, got " + v.dump());
            }
        } else if (key == "after") f.readyAfter = seconds(v, origin, at);
        else if (key == "cap_seconds") f.capSeconds = seconds(v, origin, at);
        else if (key == "fail") f.failure = text(v, origin, at);
        else if (key == "expire") f.expiresAfter = seconds(v, origin, at);
        else if (key == "showable") f.showable = flag(v, origin, at);
        else if (key == "reward_after_close") f.rewardAfterClose = flag(v, origin, at);
        else if (key == "outcome") {
            const std::string o = text(v, origin, at);
            if (o == "completed") f.outcome = Outcome::Completed;
            else if (o == "skipped") f.outcome = Outcome::Skipped;
            else if (o == "failed") f.outcome = Outcome::Failed;
            else fail(origin, at, "expected \"completed\", \"skipped\" or \"failed\", got " + v.dump());
        } else if (key == "reward") {
            if (!v.is_object()) fail(origin, at, "expected an object with success, name, amount, got " + v.dump());
            // Settings left out keep their defaults: {"amount": 25} still reports success and the
            // name "coins".
            for (const auto& [rk, rv] : v.items()) {
                const std::string rat = at + "." + rk;
                if (rk == "success") f.rewardSuccess = flag(rv, origin, rat);
                else if (rk == "name") f.rewardName = text(rv, origin, rat);
                else if (rk == "amount") {
                    // The whole int range is accepted, so a profile may report a zero or negative
                    // amount.
                    const auto amount =
                        wholeNumber(rv, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                    if (!amount) fail(origin, rat, "expected an integer from -2147483648 to 2147483647, got " + rv.dump());
                    f.rewardAmount = *amount;
                } else fail(origin, rat, "unknown setting (expected success, name or amount)");
            }
        } else {
            fail(origin, at,
                 "unknown setting (expected fill, after, cap_seconds, fail, expire, showable, outcome, reward or "
                 "reward_after_close)");
        }
    }
    return f;
}

}  // namespace

const std::vector<std::string>& FillProfile::placementsOf(AdNetwork network) {
    // The rows must follow the numeric order of AdNetwork, because the cast value is the index.
    // The strings must also match the names used for lookups: Korvo's "rewardedVideo" is
    // "rewarded" elsewhere, and a mismatch finds nothing and never fills.
    static const std::array<std::vector<std::string>, kAdNetworkCount> names{{
        {"video", "rewardedVideo", "banner"},
        {"interstitial", "banner", "rewarded"},
        {"interstitial", "rewarded"},
        {"interstitial", "rewarded", "banner"},
        {"interstitial", "rewarded"},
    }};
    return names[static_cast<int>(network)];
}

FillProfile FillProfile::none() {
    FillProfile p;
    // An empty table alone would still answer with failures, as parsing {} does; this flag is what
    // marks silence.
    p.answers_ = false;
    return p;
}

FillProfile FillProfile::all() {
    FillProfile p;
    for (AdNetwork n : kNetworks)
        for (const std::string& name : placementsOf(n)) p.setPlacement(n, name, PlacementFill{});
    return p;
}

FillProfile FillProfile::realistic() {
    FillProfile p;
    // Only the chance and the cap differ from all(): the delay stays at 0.5 seconds and the
    // outcome at Completed.
    PlacementFill f;
    f.chance = kRealisticChance;
    f.capSeconds = kRealisticCap;
    for (AdNetwork n : kNetworks)
        for (const std::string& name : placementsOf(n)) p.setPlacement(n, name, f);
    return p;
}

FillProfile FillProfile::parse(const std::string& text, const std::string& origin) {
    json j;
    try {
        j = zf::parseJsonText(text, origin);
    } catch (const zf::JsonError& e) {
        // Translated so that callers of parse catch one error type for bad syntax and bad settings
        // alike.
        throw FillProfileError(e.what());
    }
    if (!j.is_object()) fail(origin, "$", "expected an object of networks, got " + j.dump());
    FillProfile p;
    for (const auto& [key, v] : j.items()) {
        const std::string at = "$." + key;
        // Stands beside the networks in the JSON, so it is taken before the network lookup, which
        // would reject it.
        if (key == "close_after") {
            p.closeAfter_ = seconds(v, origin, at);
            continue;
        }
        const AdNetwork* network = nullptr;
        // The loop variable must be a reference: its address is kept after the loop and so has to
        // point into kNetworks, not at a local copy.
        for (const AdNetwork& n : kNetworks)
            if (key == profileKey(n)) network = &n;
        if (!network)
            fail(origin, at, "unknown network (expected korvo, audience, chartboost, applovin, adcolony or close_after)");
        if (!v.is_object()) fail(origin, at, "expected an object of placements, got " + v.dump());
        for (const auto& [pk, pv] : v.items()) {
            const std::string pat = at + "." + pk;
            // Shares the object with the placement names, so it is handled before the check that
            // would call it unknown.
            if (pk == "repeat") {
                const auto repeats = wholeNumber(pv, 0, kMaxRepeats);
                if (!repeats)
                    fail(origin, pat, "expected a whole number from 0 to " + std::to_string(kMaxRepeats) + ", got " + pv.dump());
                p.setRepeats(*network, *repeats);
                continue;
            }
            const auto& known = placementsOf(*network);
            // Without this check a misspelt name would be stored and never asked for, and the
            // placement would silently never fill.
            if (std::find(known.begin(), known.end(), pk) == known.end()) {
                std::string list;
                for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
                fail(origin, pat, "unknown placement (expected repeat, " + list + ")");
            }
            p.setPlacement(*network, pk, placementFrom(pv, origin, pat));
        }
    }
    return p;
}

FillProfile FillProfile::fromOption(const std::string& value) {
    // The preset words win over files of the same name; a file called "all" needs a path such as
    // "./all".
    if (value == "none") return none();
    if (value == "all") return all();
    if (value == "realistic") return realistic();
    std::string text;
    try {
        text = zf::readFileLimited(value, zf::kMaxContentFileBytes);
    } catch (const zf::FileReadError& e) {
        throw FillProfileError(value + ": cannot read the fill profile (" + e.problem() + ")");
    }
    return parse(text, value);
}

PlacementFill FillProfile::placement(AdNetwork network, std::string_view name) const {
    // The map compares with std::less<>, so the string_view is looked up without building a
    // string.
    const auto& m = placements_[static_cast<int>(network)];
    if (auto it = m.find(name); it != m.end()) return it->second;
    // The default PlacementFill does fill, so the flag has to be cleared for a missing entry.
    PlacementFill never;
    never.fills = false;
    return never;
}

void FillProfile::setPlacement(AdNetwork network, const std::string& name, PlacementFill fill) {
    // Replaces an earlier entry. The name is not checked here; parse checks it against
    // placementsOf before calling.
    placements_[static_cast<int>(network)][name] = std::move(fill);
}

}  // namespace zf::adsdk
