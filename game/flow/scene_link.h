#pragma once
#include "platform/core/class_info.h"

namespace game {

// A button's way into a scene of the build table that no other menu operation reaches (the
// arena). Bound in the scene; nothing else calls it.
class SceneLink : public zf::ComponentOf<SceneLink> {
public:
    static constexpr const char* kClassName = "SceneLink";
    static void describe(zf::ClassBuilder<SceneLink>& b);

    // Requests the scene with this build index; the load takes effect after the frame.
    void LoadScene(int buildIndex);
};

}  // namespace game
