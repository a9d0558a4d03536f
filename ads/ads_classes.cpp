/*
 * Makes the advertising components known to the registry and resets the layer's shared reward
 * state. The two functions are independent: registration concerns types, while the reset touches
 * no component instance.
 */
#include "ads/ads_classes.h"

#include "ads/ADD.h"
#include "ads/add_call_manager2019.h"
#include "ads/add_colony_reward_vedio2019.h"
#include "ads/add_native_show_my.h"
#include "ads/app_lovin_rewarded_vedio2019.h"
#include "ads/banner_adds_all.h"
#include "ads/chartboost_rewaded_vedio2019.h"
#include "ads/fb_rewarded_vedio2019.h"
#include "ads/korvo_rewarded_vedio2019.h"
#include "ads/reward_balance.h"
#include "ads/reward_credit.h"
#include "ads/showadmob.h"
#include "platform/core/registry.h"

namespace ads {

// A new component of this layer needs its own line here, as nothing collects the types
// automatically.
void registerAdsClasses(zf::Registry& registry) {
    registry.add<AddCallManager2019>();
    registry.add<BannerAddsAll>();
    registry.add<KorvoRewardedVedio2019>();
    registry.add<RewardBalance>();
    registry.add<AppLovinRewardedVedio2019>();
    registry.add<AddColonyRewardVedio2019>();
    registry.add<ChartboostRewadedVedio2019>();
    registry.add<FbRewardedVedio2019>();
    registry.add<AddNativeShowMy>();
    registry.add<showadmob>();
    registry.add<ADD>();
}

void resetAdsState() { RewardCredit::reset(); }

}  // namespace ads
