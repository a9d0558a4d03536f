#pragma once
#include <array>
#include <string_view>

#include "platform/core/field_types.h"

namespace game {

class VrelGameMenu;

// One page of the level carousel.
struct CarouselPage {
    // Level whose cleared flag unlocks the page; 0: always open.
    int unlockedByLevel;
    // The picture when unlocked (null: none, an empty picture area).
    zf::TextureRef VrelGameMenu::*picture;
    int scene;
    bool clickBeforeLoad;
    bool spinnerAfterLoad;
    // The picture when locked (null: the page is never locked).
    zf::TextureRef VrelGameMenu::*lockedPicture;
};

inline constexpr int kCarouselPages = 6;

}  // namespace game
