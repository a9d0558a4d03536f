#pragma once
#include <string>

namespace zf::adsdk {

enum class AdNetwork { Korvo, Audience, Chartboost, AppLovin, AdColony };
inline constexpr int kAdNetworkCount = 5;

enum class AdKind { Interstitial, Rewarded, Banner };

// Shown on test ads and written in reports: "Korvo Ads", "Audience Network", ...
const char* displayName(AdNetwork network);
// The key of the network in fill profiles: "korvo", "audience", ...
const char* profileKey(AdNetwork network);
// "interstitial", "rewarded", "banner".
const char* kindName(AdKind kind);

// One full-screen ad that appeared, in the order of appearance. `placement` is the profile's
// placement name ("video", "interstitial", "rewarded", ...), never a network identifier.
struct ShowRecord {
    AdNetwork network;
    AdKind kind;
    std::string placement;
};

}  // namespace zf::adsdk
