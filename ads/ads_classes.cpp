#include "ads/ads_classes.h"

#include "ads/add_call_manager2019.h"
#include "ads/banner_adds_all.h"
#include "platform/core/registry.h"

namespace ads {

void registerAdsClasses(zf::Registry& registry) {
    registry.add<AddCallManager2019>();
    registry.add<BannerAddsAll>();
}

}  // namespace ads
