#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "ads/add_call_manager2019.h"
#include "ads/add_colony_reward_vedio2019.h"
#include "ads/app_lovin_rewarded_vedio2019.h"
#include "ads/banner_adds_all.h"
#include "ads/chartboost_rewaded_vedio2019.h"
#include "ads/korvo_rewarded_vedio2019.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/core/scene.h"
#include "platform/gui/text_label.h"
#include "tests/support/game/game_harness.h"

namespace ads::test {

using zf::adsdk::AdKind;
using zf::adsdk::AdNetwork;
using zf::adsdk::FillProfile;
using zf::adsdk::PlacementFill;

// A fill that is ready a tenth of a second after it is asked for.
inline PlacementFill quickFill() {
    PlacementFill f;
    f.readyAfter = 0.1;
    return f;
}

// A profile in which only the listed placements fill, quickly.
inline FillProfile only(std::initializer_list<std::pair<AdNetwork, const char*>> placements) {
    FillProfile p;
    for (const auto& [n, name] : placements) p.setPlacement(n, name, quickFill());
    return p;
}

// The scene object "AddCallManager2019" as the scenes carry it (both components and the rewarded
// chain, with identifiers), the four status labels, in a scene of a chosen build index.
class AdRig {
public:
    explicit AdRig(FillProfile profile) { sim().setProfile(std::move(profile)); }

    void build(int buildIndex = 0, bool withLabels = true) {
        zf::Scene& s = harness.emptyScene("ads", buildIndex);
        s.beginConstruction();
        zf::SceneObject& o = s.createObject("AddCallManager2019");
        manager = &o.add<AddCallManager2019>();
        manager->GameID = "game-id";
        manager->AppID = "cb-app";
        manager->AppSignature = "cb-signature";
        manager->AppIDAddcolony = "colony-app";
        manager->ZoneID1 = "colony-interstitial-zone";
        manager->SDK_KEY = "lovin-key";
        manager->FBInstersialAddUnitID = "fb-interstitial";
        banner = &o.add<BannerAddsAll>();
        banner->addCall = manager;
        banner->FbBannerID = "fb-banner";
        korvo = &o.add<KorvoRewardedVedio2019>();
        korvo->DB_Key = "coins";
        korvo->IsRewardedValueInt = true;
        korvo->RewardedValueInt = 5;
        korvo->RewardedValueFloat = 3;
        lovin = &o.add<AppLovinRewardedVedio2019>();
        colony = &o.add<AddColonyRewardVedio2019>();
        colony->AppIDAddcolony = "colony-app";
        colony->ZoneID1 = "colony-rewarded-zone";
        chartboost = &o.add<ChartboostRewadedVedio2019>();
        korvo->appLovinRewardedVedioScriptRef = lovin;
        lovin->addColonyRewardedVedioScriptRef = colony;
        colony->CBRewardedVedioScriptRef = chartboost;
        if (withLabels)
            for (const char* name : {"StatusKorvo", "StatusApLovin", "StatusAddColony", "StatusChartboost"})
                s.createObject(name).add<zf::TextLabel>();
        s.endConstruction();
    }

    zf::adsdk::AdSimulator& sim() { return harness.runtime().ads(); }
    zf::PreferencesStore& prefs() { return harness.prefs(); }
    void run(double seconds) { harness.run(seconds); }
    // Closes the ad on the screen and lets its events arrive.
    void close() {
        sim().closeFullScreen();
        harness.step();
    }
    std::string status(const char* label) { return harness.scene().find(label)->get<zf::TextLabel>()->text; }
    std::size_t showCount() { return sim().shows().size(); }
    const zf::adsdk::ShowRecord& lastShow() { return sim().shows().back(); }

    zf::test::GameHarness harness;
    AddCallManager2019* manager{};
    BannerAddsAll* banner{};
    KorvoRewardedVedio2019* korvo{};
    AppLovinRewardedVedio2019* lovin{};
    AddColonyRewardVedio2019* colony{};
    ChartboostRewadedVedio2019* chartboost{};
};

}  // namespace ads::test
