/*
 * Forwards ad requests from game flow to two components of one named scene object: interstitials
 * go to AddCallManager2019, both banner calls to BannerAddsAll. Each component is tested on its
 * own, so an object carrying just one still serves that half.
 */
#include "game/flow/ad_entry_points.h"

#include "ads/add_call_manager2019.h"
#include "ads/banner_adds_all.h"
#include "platform/core/scene.h"

namespace game {

void AdEntryPoints::showInterstitial(zf::Scene& scene) {
    if (zf::SceneObject* o = scene.find(kObjectName))
        if (auto* m = o->get<ads::AddCallManager2019>()) m->ShowAllAddsMediation();
}

void AdEntryPoints::showBanner(zf::Scene& scene) {
    if (zf::SceneObject* o = scene.find(kObjectName))
        if (auto* b = o->get<ads::BannerAddsAll>()) b->ShowKorvoBanner();
}

void AdEntryPoints::hideBanner(zf::Scene& scene) {
    if (zf::SceneObject* o = scene.find(kObjectName))
        if (auto* b = o->get<ads::BannerAddsAll>()) b->HideKorvoBanner();
}

}  // namespace game
