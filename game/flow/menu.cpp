/*
 * Turns button presses into engine requests: one loads a scene, the other two use the store
 * address from the game's settings.
 */
#include "game/flow/menu.h"

#include "game/flow/game_settings.h"
#include "game/flow/share_game.h"
#include "platform/core/engine.h"
#include "platform/device/address_opener.h"

namespace game {

void Menu::describe(zf::ClassBuilder<Menu>& b) {
    b.operation("PlayBtn", &Menu::PlayBtn).operation("RateUS", &Menu::RateUS).operation("Share", &Menu::Share);
}

void Menu::PlayBtn() { engine().requestLoad(kLevelSelectScene); }

void Menu::RateUS() {
    const GameSettings* settings = gameSettings(engine());
    // Needs both the settings and an opener; when either is absent the press does nothing.
    if (auto* opener = engine().find<zf::AddressOpener>(); settings && opener) opener->open(settings->menuStoreAddress);
}

void Menu::Share() {
    if (const GameSettings* settings = gameSettings(engine())) shareGame(engine(), settings->menuStoreAddress, "Choose Action");
}

}  // namespace game
