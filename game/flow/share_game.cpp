/*
 * Looks up the game's settings for its callers and builds the share request from them and an
 * address.
 */
#include "game/flow/share_game.h"

#include "game/flow/game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/share_sheet.h"

namespace game {

const GameSettings* gameSettings(zf::Engine& engine) {
    const GameSettings* s = engine.find<GameSettings>();
    // Logged here once for all callers, which then only have to test the pointer for null.
    if (!s) zf::log::error("the game's settings are not loaded");
    return s;
}

void shareGame(zf::Engine& engine, const std::string& address, const std::string& chooserTitle) {
    const GameSettings* settings = gameSettings(engine);
    auto* sheet = engine.find<zf::ShareSheet>();
    if (!settings || !sheet) return;
    sheet->share({address, "(Play Game)" + settings->gameTitle, chooserTitle});
}

}  // namespace game
