#pragma once
#include "platform/core/class_info.h"

namespace ads {

// The interstitial entry point on the scene object "AddCallManager2019". For now no network ever
// has an ad ready, so a request shows nothing; requests are counted so callers can be checked.
class AddCallManager2019 : public zf::ComponentOf<AddCallManager2019> {
public:
    static constexpr const char* kClassName = "AddCallManager2019";
    static void describe(zf::ClassBuilder<AddCallManager2019>& b);

    // Shows one interstitial from the first network that has one ready; returns at once.
    void ShowAllAddsMediation();

    int interstitialRequests() const { return interstitialRequests_; }

private:
    int interstitialRequests_ = 0;
};

}  // namespace ads
