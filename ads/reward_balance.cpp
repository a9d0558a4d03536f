#include "ads/reward_balance.h"

#include <cmath>

#include "ads/korvo_rewarded_vedio2019.h"
#include "platform/gui/text_label.h"

namespace ads {

void RewardBalance::describe(zf::ClassBuilder<RewardBalance>& b) {
    b.field("target", &RewardBalance::target).field("label", &RewardBalance::label).field("caption", &RewardBalance::caption);
}

void RewardBalance::everyFrame() {
    if (!target || !label) return;
    // Whole amounts are all a video adds; a float target shows as one too.
    label->setText(caption + " " + std::to_string(std::llround(static_cast<double>(target->balance()))));
}

}  // namespace ads
