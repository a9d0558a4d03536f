#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_colony_handlers.h"
#include "platform/adsdk/chartboost.h"
#include "platform/adsdk/subscription.h"
#include "platform/core/class_info.h"

namespace zf::adsdk {
class InterstitialAd;
}

namespace ads {

// The interstitial manager on the scene object "AddCallManager2019": sets the five networks up
// (some steps only in scene 0), keeps one interstitial of each ready as far as each allows, and
// shows one from the first ready network in the fixed mediation order.
class AddCallManager2019 : public zf::ComponentOf<AddCallManager2019>, public AdColonyHandlers {
public:
    static constexpr const char* kClassName = "AddCallManager2019";
    static void describe(zf::ClassBuilder<AddCallManager2019>& b);

    // Network identifiers: scene data, never written to the log, the report or the screen.
    std::string GameID;
    bool testMode = false;
    std::string AppID;
    std::string AppSignature;
    std::string AppIDAddcolony;
    std::string ZoneID1;
    std::string SDK_KEY;
    std::string FBInstersialAddUnitID;

    bool autocache = true;
    std::shared_ptr<zf::adsdk::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;

    // Shows one interstitial from the first network that has one ready; returns at once.
    void ShowAllAddsMediation();
    void KorvoVedioOnly();
    void FacebookAudiencInstersialOnly();
    void ChartboostOnly();
    void AppLovinOnly();
    void AdColonyVedioOnly();
    void RequestAdColony();
    void LoadInterstitialFacebook();
    void OpenRewardScene();

    int interstitialRequests() const { return interstitialRequests_; }

    // Identifier and signature to Chartboost, then its 17 handlers.
    void onEnabled() override;
    void onDisabled() override;
    // Every component of the scene exists; the set-up runs in the order of the networks' needs.
    void beforeFirstFrame() override;
    // The Audience Network objects still held are released; no event reaches this component.
    void onDestroyed() override;

private:
    struct Step;
    static const Step kMediation[];
    // One step of the mediation: true when it ended the call.
    bool korvoStep();
    bool audienceStep();
    bool chartboostStep();
    bool appLovinStep();
    bool adColonyStep();

    void requestAfterConfiguration() override { RequestAdColony(); }
    void SetupDelegates();

    // The 17 Chartboost handlers: subscribed so that the network has listeners; none acts.
    void didInitialize(bool) {}
    void didFailToLoadInterstitial(const std::string&, zf::adsdk::ImpressionError) {}
    void didDismissInterstitial(const std::string&) {}
    void didCloseInterstitial(const std::string&) {}
    void didClickInterstitial(const std::string&) {}
    void didCacheInterstitial(const std::string&) {}
    void didDisplayInterstitial(const std::string&) {}
    void didFailToRecordClick(const std::string&, zf::adsdk::ClickError) {}
    void didFailToLoadRewardedVideo(const std::string&, zf::adsdk::ImpressionError) {}
    void didDismissRewardedVideo(const std::string&) {}
    void didCloseRewardedVideo(const std::string&) {}
    void didClickRewardedVideo(const std::string&) {}
    void didCacheRewardedVideo(const std::string&) {}
    void didCompleteRewardedVideo(const std::string&, int) {}
    void didDisplayRewardedVideo(const std::string&) {}
    void didPauseClickForConfirmation() {}
    void willDisplayVideo(const std::string&) {}

    int interstitialRequests_ = 0;
    std::vector<zf::adsdk::Subscription> chartboostSubscriptions_;
    // Interstitials replaced in `interstitialAd` while still on screen or loading: each is
    // released when it reports its close, or with this component.
    std::vector<std::shared_ptr<zf::adsdk::InterstitialAd>> earlierInterstitials_;
};

}  // namespace ads
