#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace ads {

// The house-ad button: its image switches at random among `sprites` every `time` seconds; a
// press opens the address paired with the picture on show.
class AddNativeShowMy : public zf::ComponentOf<AddNativeShowMy> {
public:
    static constexpr const char* kClassName = "AddNativeShowMy";
    static void describe(zf::ClassBuilder<AddNativeShowMy>& b);

    std::vector<zf::TextureRef> sprites;
    std::vector<std::string> URLs;
    float time = 1.0f;
    int rand = 0;

    // One rotation step: a new random picture.
    void AddRepeatFTN1();
    // The press: opens the address of the picture chosen last, if it is still the one on show.
    void AddBtnCall();

    // The rotation starts at once and repeats every `time` seconds.
    void beforeFirstFrame() override;
};

}  // namespace ads
