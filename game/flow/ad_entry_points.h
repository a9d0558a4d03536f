#pragma once

namespace zf {
class Scene;
}

namespace game {

// How game flow asks for ads: each call looks up the scene object "AddCallManager2019" afresh
// and calls its component at that moment. A scene without the object (or the component) skips
// the call; nothing is returned and nothing is awaited.
class AdEntryPoints {
public:
    static constexpr const char* kObjectName = "AddCallManager2019";

    // An interstitial from the first ready network.
    static void showInterstitial(zf::Scene& scene);
    static void showBanner(zf::Scene& scene);
    static void hideBanner(zf::Scene& scene);
};

}  // namespace game
