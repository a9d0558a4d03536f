#pragma once
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/ref.h"

namespace zf {
class TextLabel;
}

namespace ads {

class KorvoRewardedVedio2019;

// Shows the reward balance on a label ("Coins 150"): `caption`, a space and the value of the
// reward target that `target` holds, kept current every frame.
class RewardBalance : public zf::ComponentOf<RewardBalance> {
public:
    static constexpr const char* kClassName = "RewardBalance";
    static void describe(zf::ClassBuilder<RewardBalance>& b);

    zf::Ref<KorvoRewardedVedio2019> target;
    zf::Ref<zf::TextLabel> label;
    std::string caption = "Coins";

    void everyFrame() override;
};

}  // namespace ads
