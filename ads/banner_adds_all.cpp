/*
 * Runs two banners side by side: Korvo's, polled until it is ready, and an Audience Network view
 * with AppLovin as the fallback when its load fails. Both start only in scene 0, before the first
 * frame. From then on each frame compares the screen size with the last one seen, and a change of
 * orientation places the Audience Network view again.
 */
#include "ads/banner_adds_all.h"

#include "ads/add_call_manager2019.h"
#include "platform/adsdk/applovin.h"
#include "platform/adsdk/korvo_ads.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"

namespace ads {
namespace {

constexpr const char* kBannerPlacement = "banner";
constexpr double kBannerRetrySeconds = 0.5;
constexpr double kCustomY = 100.0;

}  // namespace

using zf::adsdk::AdPosition;

void BannerAddsAll::describe(zf::ClassBuilder<BannerAddsAll>& b) {
    b.field("FbBannerID", &BannerAddsAll::FbBannerID)
        .field("addCall", &BannerAddsAll::addCall)
        .operation("ShowKorvoBanner", &BannerAddsAll::ShowKorvoBanner)
        .operation("HideKorvoBanner", &BannerAddsAll::HideKorvoBanner)
        .operation("LoadBanner", &BannerAddsAll::LoadBanner)
        .operation("ChangePosition", &BannerAddsAll::ChangePosition);
}

void BannerAddsAll::ShowKorvoBanner() {
    wanted_ = true;
    ++shows_;
    if (auto* korvo = engine().find<zf::adsdk::KorvoAds>()) korvo->showBanner(kBannerPlacement);
}

void BannerAddsAll::HideKorvoBanner() {
    wanted_ = false;
    ++hides_;
    if (auto* korvo = engine().find<zf::adsdk::KorvoAds>()) korvo->hideBanner(false);
}

void BannerAddsAll::beforeFirstFrame() {
    // The size is noted in every scene, so the first frame does not take the starting size for a
    // change.
    if (auto* gui = engine().find<zf::Gui>()) layoutSize_ = gui->screenSize();
    if (engine().sceneIndex() != 0) return;
    if (auto* korvo = engine().find<zf::adsdk::KorvoAds>()) {
        const AddCallManager2019* m = addCall.get();
        // Without a linked manager the banner starts with an empty identifier and test mode off.
        korvo->initializeBanner(m ? m->GameID : std::string(), m && m->testMode);
    }
    startRoutine(ShowBannerWhenReady());
    LoadBanner();
}

// Tries at once, then every half second, and ends after the first successful show. The network is
// looked up again on each turn, so one that appears later is still found.
zf::Routine BannerAddsAll::ShowBannerWhenReady() {
    for (;;) {
        auto* korvo = engine().find<zf::adsdk::KorvoAds>();
        if (korvo && korvo->isReady(kBannerPlacement)) {
            korvo->showBanner(kBannerPlacement);
            co_return;
        }
        co_await zf::waitSeconds(kBannerRetrySeconds);
    }
}

void BannerAddsAll::LoadBanner() {
    auto* fb = engine().find<zf::adsdk::AudienceNetwork>();
    if (!fb) return;
    // The component lets go of the previous view before it creates the next, so it never holds
    // two.
    adView.reset();
    auto view = fb->createAdView(FbBannerID, zf::adsdk::AdSize::Banner50);
    adView = view;
    view->registerForImpression(object());
    currentAdViewPosition = AdPosition::Top;
    std::weak_ptr<zf::adsdk::AdView> weak = view;
    zf::adsdk::AdView::Handlers h;
    h.loaded = [this, weak] {
        // The orientation at the moment of display is the baseline that `layoutChanged` compares
        // with.
        currentScreenOrientation = orientationNow();
        if (auto v = weak.lock()) v->show(0.0);
    };
    h.failed = [this](const std::string&) {
        // A failed load is answered with an AppLovin ad at the top centre.
        if (auto* lovin = engine().find<zf::adsdk::AppLovin>()) lovin->showAd(zf::adsdk::kAppLovinCenter, zf::adsdk::kAppLovinTop);
    };
    h.impression = [] {};
    h.clicked = [] {};
    view->setHandlers(*this, std::move(h));
    view->loadAd();
}

void BannerAddsAll::SetAdViewPosition(AdPosition position) {
    if (!adView) return;
    switch (position) {
        case AdPosition::Custom:
            adView->show(kCustomY);
            break;
        case AdPosition::Top:
        case AdPosition::Bottom:
            adView->show(position);
            break;
        default:
            return;
    }
    // Reached only after a show, so the stored position is one the view was really given.
    currentAdViewPosition = position;
}

// Cycles top, bottom, custom and back to top. A freshly loaded banner counts as top, so the first
// call moves it to the bottom and the second to the custom height of 100.
void BannerAddsAll::ChangePosition() {
    switch (currentAdViewPosition) {
        case AdPosition::Custom: SetAdViewPosition(AdPosition::Top); break;
        case AdPosition::Top: SetAdViewPosition(AdPosition::Bottom); break;
        case AdPosition::Bottom: SetAdViewPosition(AdPosition::Custom); break;
        default: break;
    }
}

void BannerAddsAll::everyFrame() {
    auto* gui = engine().find<zf::Gui>();
    // Most frames end here; storing the new size below makes each change count once.
    if (!gui || gui->screenSize() == layoutSize_) return;
    layoutSize_ = gui->screenSize();
    layoutChanged();
}

void BannerAddsAll::layoutChanged() {
    if (!adView) return;
    const zf::ScreenOrientation now = orientationNow();
    // A resize that keeps the orientation leaves the banner alone. After a turn from portrait to
    // landscape, the current position is applied again to suit the new layout.
    if (now == currentScreenOrientation) return;
    SetAdViewPosition(currentAdViewPosition);
    currentScreenOrientation = now;
}

zf::ScreenOrientation BannerAddsAll::orientationNow() const {
    auto* gui = engine().find<zf::Gui>();
    // Without a GUI the orientation is unknown, which still compares equal to itself and so causes
    // no repositioning by itself.
    return gui ? zf::orientationOf(gui->screenSize()) : zf::ScreenOrientation::Unknown;
}

}  // namespace ads
