/*
 * Maps networks and ad kinds to fixed strings, with one switch case for each enumerator.
 */
#include "platform/adsdk/ad_network.h"

namespace zf::adsdk {

const char* displayName(AdNetwork network) {
    switch (network) {
        case AdNetwork::Korvo: return "Korvo Ads";
        case AdNetwork::Audience: return "Audience Network";
        case AdNetwork::Chartboost: return "Chartboost";
        case AdNetwork::AppLovin: return "AppLovin";
        case AdNetwork::AdColony: return "AdColony";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the result is still
    // a valid pointer, so it can go straight into a std::string.
    return "";
}

// Kept apart from the display name, so on-screen wording can change without breaking profile keys.
const char* profileKey(AdNetwork network) {
    switch (network) {
        case AdNetwork::Korvo: return "korvo";
        case AdNetwork::Audience: return "audience";
        case AdNetwork::Chartboost: return "chartboost";
        case AdNetwork::AppLovin: return "applovin";
        case AdNetwork::AdColony: return "adcolony";
    }
    return "";
}

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Banner: return "banner";
    }
    return "";
}

}  // namespace zf::adsdk
