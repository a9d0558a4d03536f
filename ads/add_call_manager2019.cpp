/*
 * Prepares five ad networks and shows at most one interstitial per request, by walking a fixed
 * table of steps until one reports that it has handled the call. The set-up runs before the first
 * frame, apart from Chartboost's identity and handlers, which follow the enabling and disabling of
 * the component. After a show, the Audience Network, Chartboost and AdColony steps at once ask for
 * a replacement. Audience Network ads are objects owned here, so a shown one is kept aside until
 * it closes while its successor loads.
 */
#include "ads/add_call_manager2019.h"

#include "ads/reward_credit.h"
#include "platform/adsdk/adcolony.h"
#include "platform/adsdk/applovin.h"
#include "platform/adsdk/audience_network.h"
#include "platform/adsdk/korvo_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ads {
namespace {

constexpr const char* kVideoPlacement = "video";

}  // namespace

// One row of the mediation table. It holds a pointer to a member function, so the loop can run
// each row on the current component, and changing the order of the rows changes the priority of
// the networks.
struct AddCallManager2019::Step {
    bool (AddCallManager2019::*run)();
};

// The mediation order: the first step that acts ends the call.
const AddCallManager2019::Step AddCallManager2019::kMediation[] = {
    {&AddCallManager2019::korvoStep},      {&AddCallManager2019::audienceStep}, {&AddCallManager2019::chartboostStep},
    {&AddCallManager2019::appLovinStep},   {&AddCallManager2019::adColonyStep},
};

void AddCallManager2019::describe(zf::ClassBuilder<AddCallManager2019>& b) {
    b.field("GameID", &AddCallManager2019::GameID)
        .field("testMode", &AddCallManager2019::testMode)
        .field("AppID", &AddCallManager2019::AppID)
        .field("AppSignature", &AddCallManager2019::AppSignature)
        .field("AppIDAddcolony", &AddCallManager2019::AppIDAddcolony)
        .field("ZoneID1", &AddCallManager2019::ZoneID1)
        .field("SDK_KEY", &AddCallManager2019::SDK_KEY)
        .field("FBInstersialAddUnitID", &AddCallManager2019::FBInstersialAddUnitID)
        .operation("ShowAllAddsMediation", &AddCallManager2019::ShowAllAddsMediation)
        .operation("KorvoVedioOnly", &AddCallManager2019::KorvoVedioOnly)
        .operation("FacebookAudiencInstersialOnly", &AddCallManager2019::FacebookAudiencInstersialOnly)
        .operation("ChartboostOnly", &AddCallManager2019::ChartboostOnly)
        .operation("AppLovinOnly", &AddCallManager2019::AppLovinOnly)
        .operation("AdColonyVedioOnly", &AddCallManager2019::AdColonyVedioOnly)
        .operation("RequestAdColony", &AddCallManager2019::RequestAdColony)
        .operation("LoadInterstitialFacebook", &AddCallManager2019::LoadInterstitialFacebook)
        .operation("OpenRewardScene", &AddCallManager2019::OpenRewardScene);
}

void AddCallManager2019::onEnabled() {
    if (auto* cb = engine().find<zf::adsdk::Chartboost>()) {
        cb->setAppIdAndSignature(AppID, AppSignature);
        SetupDelegates();
    }
}

// Chartboost's handlers live from enable to disable, whereas the AdColony ones last from the first
// frame to destruction.
void AddCallManager2019::onDisabled() { chartboostSubscriptions_.clear(); }

void AddCallManager2019::SetupDelegates() {
    auto* cb = engine().find<zf::adsdk::Chartboost>();
    if (!cb) return;
    using Self = AddCallManager2019;
    auto& e = cb->events();
    auto& s = chartboostSubscriptions_;
    // Clearing first makes a repeated set-up replace the handlers instead of doubling them, for
    // example when the component is enabled again.
    s.clear();
    // Wraps a member function in a lambda that forwards whatever arguments the event brings, so
    // one adapter serves handlers with different signatures.
    auto on = [this](auto fn) { return [this, fn](const auto&... a) { (this->*fn)(a...); }; };
    s.push_back(e.didInitialize.subscribe(*this, on(&Self::didInitialize)));
    s.push_back(e.didFailToLoadInterstitial.subscribe(*this, on(&Self::didFailToLoadInterstitial)));
    s.push_back(e.didDismissInterstitial.subscribe(*this, on(&Self::didDismissInterstitial)));
    s.push_back(e.didCloseInterstitial.subscribe(*this, on(&Self::didCloseInterstitial)));
    s.push_back(e.didClickInterstitial.subscribe(*this, on(&Self::didClickInterstitial)));
    s.push_back(e.didCacheInterstitial.subscribe(*this, on(&Self::didCacheInterstitial)));
    s.push_back(e.didDisplayInterstitial.subscribe(*this, on(&Self::didDisplayInterstitial)));
    s.push_back(e.didFailToRecordClick.subscribe(*this, on(&Self::didFailToRecordClick)));
    s.push_back(e.didFailToLoadRewardedVideo.subscribe(*this, on(&Self::didFailToLoadRewardedVideo)));
    s.push_back(e.didDismissRewardedVideo.subscribe(*this, on(&Self::didDismissRewardedVideo)));
    s.push_back(e.didCloseRewardedVideo.subscribe(*this, on(&Self::didCloseRewardedVideo)));
    s.push_back(e.didClickRewardedVideo.subscribe(*this, on(&Self::didClickRewardedVideo)));
    s.push_back(e.didCacheRewardedVideo.subscribe(*this, on(&Self::didCacheRewardedVideo)));
    s.push_back(e.didCompleteRewardedVideo.subscribe(*this, on(&Self::didCompleteRewardedVideo)));
    s.push_back(e.didDisplayRewardedVideo.subscribe(*this, on(&Self::didDisplayRewardedVideo)));
    s.push_back(e.didPauseClickForConfirmation.subscribe(*this, [this] { didPauseClickForConfirmation(); }));
    s.push_back(e.willDisplayVideo.subscribe(*this, on(&Self::willDisplayVideo)));
}

void AddCallManager2019::beforeFirstFrame() {
    zf::Engine& e = engine();
    // Chartboost caching and the Korvo start-up are limited to scene 0; the AdColony, AppLovin and
    // Audience Network set-up below runs in whichever scene carries this component.
    if (e.sceneIndex() == 0) {
        if (auto* cb = e.find<zf::adsdk::Chartboost>()) {
            cb->setAutoCacheAds(autocache);
            cb->cacheInterstitial(zf::adsdk::kChartboostDefaultLocation);
        }
        if (auto* korvo = e.find<zf::adsdk::KorvoAds>()) korvo->initialize(GameID, testMode);
    }
    if (auto* colony = e.find<zf::adsdk::AdColony>()) {
        zf::adsdk::AdColonyAppOptions options;
        options.adOrientation = 2;
        colony->configure(AppIDAddcolony, options, {ZoneID1});
        subscribeAdColony(*this, *colony);
    }
    if (auto* lovin = e.find<zf::adsdk::AppLovin>()) {
        // The key has to be in place before the SDK starts, and the preload comes last because it
        // needs the started SDK.
        lovin->setSdkKey(SDK_KEY);
        lovin->initializeSdk();
        lovin->preloadInterstitial();
    }
    LoadInterstitialFacebook();
}

// The handlers capture `this`, so they are dropped before the object goes away. Letting go of the
// current ad and the earlier ones ends this component's ownership even of ads that never reported
// a close.
void AddCallManager2019::onDestroyed() {
    unsubscribeAdColony();
    chartboostSubscriptions_.clear();
    interstitialAd.reset();
    earlierInterstitials_.clear();
}

void AddCallManager2019::ShowAllAddsMediation() {
    // Counts requests, not shows: the number rises even when no network has anything ready.
    ++interstitialRequests_;
    // If Korvo is not ready but an Audience Network ad is loaded, the first step returns false,
    // the second shows its ad and returns true, and the remaining three networks are never asked.
    for (const Step& step : kMediation)
        if ((this->*step.run)()) return;
}

// The single-network operations discard the step's result, so they neither fall back to another
// network nor raise the request count.
void AddCallManager2019::KorvoVedioOnly() { korvoStep(); }
void AddCallManager2019::FacebookAudiencInstersialOnly() { audienceStep(); }
void AddCallManager2019::ChartboostOnly() { chartboostStep(); }
void AddCallManager2019::AppLovinOnly() { appLovinStep(); }
void AddCallManager2019::AdColonyVedioOnly() { adColonyStep(); }

bool AddCallManager2019::korvoStep() {
    auto* korvo = engine().find<zf::adsdk::KorvoAds>();
    if (!korvo || !korvo->isReady(kVideoPlacement)) return false;
    // Ready ends the call even when the content turns out not to be showable.
    if (auto content = korvo->placementContent(kVideoPlacement); content && content->isShowableAdContent())
        korvo->show(content, nullptr, {});
    return true;
}

bool AddCallManager2019::audienceStep() {
    // Both tests are needed: the flag tells that loading has finished, while the pointer can be
    // empty after a close or when the network is absent.
    if (!isLoaded || !interstitialAd) return false;
    interstitialAd->show();
    // Loading the successor moves the ad just shown into `earlierInterstitials_`, which keeps it
    // alive on screen. With ad A shown, A goes to the list, B becomes current and the flag drops
    // to false, so further requests fall through to Chartboost until B has loaded. When A closes
    // it leaves the list and B stays.
    LoadInterstitialFacebook();
    isLoaded = false;
    return true;
}

bool AddCallManager2019::chartboostStep() {
    auto* cb = engine().find<zf::adsdk::Chartboost>();
    if (!cb || !cb->hasInterstitial(zf::adsdk::kChartboostDefaultLocation)) return false;
    cb->showInterstitial(zf::adsdk::kChartboostDefaultLocation);
    // Caching again right after the show prepares the default location for the next request.
    cb->cacheInterstitial(zf::adsdk::kChartboostDefaultLocation);
    return true;
}

bool AddCallManager2019::appLovinStep() {
    auto* lovin = engine().find<zf::adsdk::AppLovin>();
    if (!lovin || !lovin->hasPreloadedInterstitial()) return false;
    lovin->showInterstitial();
    return true;
}

bool AddCallManager2019::adColonyStep() {
    auto* colony = engine().find<zf::adsdk::AdColony>();
    // The held ad itself is the test, not `IsAdAvailable`; an empty `Ad` ends the step without a
    // request.
    if (!colony || !Ad) return false;
    // An ad from the rewarded zone may be shown here; its reward is the rewarded member's.
    RewardCredit::showStarted(zf::adsdk::AdNetwork::AdColony);
    colony->showAd(Ad);
    // The replacement arrives later through `onRequestInterstitial`, which overwrites `Ad`.
    RequestAdColony();
    return true;
}

// Serves three routes: the completed configuration, the follow-up to a show, and a direct call by
// name. It passes no ad options, unlike the rewarded member's request.
void AddCallManager2019::RequestAdColony() {
    if (auto* colony = engine().find<zf::adsdk::AdColony>()) colony->requestInterstitialAd(ZoneID1, nullptr);
}

void AddCallManager2019::LoadInterstitialFacebook() {
    auto* fb = engine().find<zf::adsdk::AudienceNetwork>();
    if (!fb) return;
    // An ad still held may be on screen or loading, so it is moved aside rather than released when
    // the new one takes its place.
    if (interstitialAd) earlierInterstitials_.push_back(std::move(interstitialAd));
    auto ad = fb->createInterstitial(FBInstersialAddUnitID);
    interstitialAd = ad;
    ad->registerForImpression(object());
    // The handlers keep a weak pointer, since a shared one would hold the ad alive for as long as
    // its handlers exist.
    std::weak_ptr<zf::adsdk::InterstitialAd> weak = ad;
    zf::adsdk::InterstitialAd::Handlers h;
    h.loaded = [this, weak] {
        zf::log::debug("Interstitial ad loaded.");
        // A replaced object that loads late is not the one the mediation shows.
        if (weak.lock() != interstitialAd) return;
        isLoaded = true;
        didClose = false;
    };
    h.failed = [](const std::string& error) { zf::log::debug("Interstitial ad failed to load with error: " + error); };
    h.impression = [] { zf::log::debug("Interstitial ad logged impression."); };
    h.clicked = [] { zf::log::debug("Interstitial ad clicked."); };
    h.closed = [this, weak] {
        zf::log::debug("Interstitial ad did close.");
        didClose = true;
        auto closed = weak.lock();
        // The closed ad is either in the list, after a replacement, or still the current one. Both
        // places are tried, so its last reference here goes and a newer ad in `interstitialAd` is
        // left alone.
        std::erase(earlierInterstitials_, closed);
        if (closed && closed == interstitialAd) interstitialAd.reset();
    };
    h.activityDestroyed = [this] {
        // After a reported close there is nothing to note; the messages are for an activity that
        // ended without one.
        if (didClose) return;
        zf::log::debug("Interstitial activity destroyed without being closed first.");
        zf::log::debug("Game should resume.");
    };
    // Handlers go in before the load starts, so that even an immediate result finds them.
    ad->setHandlers(*this, std::move(h));
    ad->loadAd();
}

void AddCallManager2019::OpenRewardScene() { engine().requestLoad(1); }

}  // namespace ads
