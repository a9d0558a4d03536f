/*
 * Draws a paged level menu and handles its buttons in the same calls, since each button call both
 * draws and reports a press. onCreated must run first, because it turns the screen size into the
 * rectangles that onGuiPass uses. The pass reads the page table by counter, asks the preferences
 * store whether that page is unlocked, and ends with the buttons that change counter.
 */
#include "game/flow/vrel_game_menu.h"

#include "game/flow/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/busy_spinner.h"
#include "platform/gui/gui.h"
#include "platform/prefs/preferences_store.h"

namespace game {

void VrelGameMenu::describe(zf::ClassBuilder<VrelGameMenu>& b) {
    b.field("GameLevel1", &VrelGameMenu::GameLevel1)
        .field("Gamelevel2", &VrelGameMenu::Gamelevel2)
        .field("Gamelevel3", &VrelGameMenu::Gamelevel3)
        .field("LevelLocked2", &VrelGameMenu::LevelLocked2)
        .field("LevelLocked3", &VrelGameMenu::LevelLocked3)
        .field("LevelLocked4", &VrelGameMenu::LevelLocked4)
        .field("LevelLocked5", &VrelGameMenu::LevelLocked5)
        .field("LevelLocked6", &VrelGameMenu::LevelLocked6)
        .field("skins", &VrelGameMenu::skins)
        .field("buttonClick", &VrelGameMenu::buttonClick)
        .operation("Load", &VrelGameMenu::Load);
}

const std::array<CarouselPage, kCarouselPages>& VrelGameMenu::pages() {
    using V = VrelGameMenu;
    // A null picture leaves an unlocked page with only its play button. Page 0 has no locked
    // picture because it depends on no level and so is never locked.
    static const std::array<CarouselPage, kCarouselPages> kPages{{
        {0, &V::GameLevel1, 1, true, true, nullptr},
        {1, &V::Gamelevel2, 2, false, true, &V::LevelLocked2},
        {2, &V::Gamelevel3, 3, false, true, &V::LevelLocked3},
        {3, nullptr, 5, false, true, &V::LevelLocked4},
        {4, nullptr, 6, false, false, &V::LevelLocked5},
        {5, nullptr, 6, true, false, &V::LevelLocked6},
    }};
    return kPages;
}

void VrelGameMenu::onCreated() {
    if (auto* gui = engine().find<zf::Gui>()) {
        SW = gui->screenWidth();
        SH = gui->screenHeight();
    }
    // The home button's top follows the width, not the height.
    layout_.home = {0.007f * SW, 0.007f * SW, 0.07f * SW, 0.13f * SH};
    // All rectangles are fractions of the screen: at 1000 by 500 the picture starts at (200, 85)
    // and is 580 wide and 350 high.
    layout_.picture = {0.2f * SW, 0.17f * SH, 0.58f * SW, 0.7f * SH};
    layout_.play = {0.92f * SW, 0.02f * SH, 0.07f * SW, 0.13f * SH};
    layout_.next = {0.878f * SW, 0.75f * SH, 0.12f * SW, 0.17f * SH};
    layout_.back = {0.007f * SW, 0.75f * SH, 0.12f * SW, 0.17f * SH};
}

bool VrelGameMenu::unlocked(int page) const {
    const CarouselPage& p = pages()[static_cast<std::size_t>(page)];
    if (p.unlockedByLevel == 0) return true;
    auto* prefs = engine().find<zf::PreferencesStore>();
    // Without a preferences store, every page that depends on a level stays locked.
    return prefs && prefs->getString(StoredKeys::levelCleared(p.unlockedByLevel)) == StoredKeys::kClearedValue;
}

void VrelGameMenu::click() {
    if (auto* source = object().get<zf::AudioSource>()) source->playOnce(buttonClick, 2.0f);
}

void VrelGameMenu::Load() {
    if (auto* spinner = engine().find<zf::BusySpinner>()) {
        spinner->setStyle(zf::BusySpinner::Style::Large);
        spinner->start();
    }
}

void VrelGameMenu::onGuiPass() {
    auto* gui = engine().find<zf::Gui>();
    if (!gui) return;
    // Set before the first button, as the style numbers passed below select from this skin.
    gui->setSkin(skins);

    if (gui->button(layout_.home, "", kHomeStyle)) {
        click();
        engine().requestLoad(0);
    }

    // Guards the table lookup, since counter is public and can be set from elsewhere.
    if (counter >= 0 && counter < kCarouselPages) {
        const CarouselPage& page = pages()[static_cast<std::size_t>(counter)];
        if (unlocked(counter)) {
            if (page.picture) gui->drawTexture(layout_.picture, this->*page.picture);
            if (gui->button(layout_.play, "", kPlayStyle)) {
                if (page.clickBeforeLoad) click();
                engine().requestLoad(page.scene);
                // The load takes effect after the frame, so the spinner can still be started after
                // the request.
                if (page.spinnerAfterLoad) Load();
            }
            if (counter == 1) zf::log::debug("1cleared");
        } else if (page.lockedPicture) {
            gui->drawTexture(layout_.picture, this->*page.lockedPicture);
        }
    }

    // The page above was drawn with the old counter, so a press here changes the picture on the
    // next pass. The last page has no next button, which keeps counter within the table.
    if (counter != kLastPage) {
        if (gui->button(layout_.next, "", kNextStyle)) {
            click();
            ++counter;
        }
        // Page 0 has no back button, so counter cannot drop below 0. Tested after the increment:
        // pressing next on page 0 already offers back in this pass.
        if (counter == 0) return;
    }
    if (gui->button(layout_.back, "", kBackStyle)) {
        click();
        --counter;
    }
}

}  // namespace game
