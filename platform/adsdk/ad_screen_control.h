#pragma once
#include "platform/core/class_info.h"

namespace zf::adsdk {

// The test-ad screen's controls: "Close" ends the full-screen ad, "Cover" swallows presses
// anywhere else on it, so nothing of the game underneath is pressed through the ad.
class AdScreenControl : public ComponentOf<AdScreenControl> {
public:
    static constexpr const char* kClassName = "AdScreenControl";
    static void describe(ClassBuilder<AdScreenControl>& b);

    void Close();
    void Cover() {}
};

}  // namespace zf::adsdk
