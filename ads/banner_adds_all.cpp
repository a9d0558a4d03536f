#include "ads/banner_adds_all.h"

namespace ads {

void BannerAddsAll::describe(zf::ClassBuilder<BannerAddsAll>& b) {
    b.operation("ShowKorvoBanner", &BannerAddsAll::ShowKorvoBanner).operation("HideKorvoBanner", &BannerAddsAll::HideKorvoBanner);
}

void BannerAddsAll::ShowKorvoBanner() {
    wanted_ = true;
    ++shows_;
}

void BannerAddsAll::HideKorvoBanner() {
    wanted_ = false;
    ++hides_;
}

}  // namespace ads
