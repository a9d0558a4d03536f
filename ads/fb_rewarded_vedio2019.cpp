/*
 * Creates an Audience Network rewarded-video object on request and keeps it for the component's
 * use; without the service the pointer stays as it was.
 */
#include "ads/fb_rewarded_vedio2019.h"

#include "platform/adsdk/audience_network.h"
#include "platform/core/engine.h"

namespace ads {

void FbRewardedVedio2019::describe(zf::ClassBuilder<FbRewardedVedio2019>& b) {
    b.operation("LoadAdd", &FbRewardedVedio2019::LoadAdd);
}

void FbRewardedVedio2019::LoadAdd() {
    if (auto* fb = engine().find<zf::adsdk::AudienceNetwork>()) rewardedVideoAd = fb->createRewardedVideo("YOUR_PLACEMENT_ID");
}

}  // namespace ads
