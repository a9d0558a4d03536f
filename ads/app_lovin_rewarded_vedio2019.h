#pragma once
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/ref.h"

namespace ads {

class AddColonyRewardVedio2019;

// The AppLovin member of the rewarded chain. AppLovin speaks to it by message, to its object's
// name, registered before the first frame.
class AppLovinRewardedVedio2019 : public zf::ComponentOf<AppLovinRewardedVedio2019> {
public:
    static constexpr const char* kClassName = "AppLovinRewardedVedio2019";
    static void describe(zf::ClassBuilder<AppLovinRewardedVedio2019>& b);

    zf::Ref<AddColonyRewardVedio2019> addColonyRewardedVedioScriptRef;

    // Shows AppLovin's incentivised interstitial when ready, else passes on to AdColony.
    void ShowVedio();
    // An AppLovin event text; substring tests, the first match decides.
    void onAppLovinEventReceived(const std::string& text);

    void beforeFirstFrame() override;
};

}  // namespace ads
