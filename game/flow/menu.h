#pragma once
#include "platform/core/class_info.h"

namespace game {

// The main menu's button operations: play (the level select), rate (the menu's store address)
// and share. Bound in the scene; nothing else calls them.
class Menu : public zf::ComponentOf<Menu> {
public:
    static constexpr const char* kClassName = "Menu";
    static void describe(zf::ClassBuilder<Menu>& b);

    static constexpr int kLevelSelectScene = 1;

    // Requests the level select.
    void PlayBtn();
    // Opens the menu store address in the browser or store app.
    void RateUS();
    // Shares the menu store address.
    void Share();
};

}  // namespace game
