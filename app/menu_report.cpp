/*
 * Collects the menu state of the current scene and the engine's device services into one JSON
 * object, with a fallback for each part that is absent so that its key is still written.
 */
#include "app/menu_report.h"

#include "game/flow/select_level.h"
#include "game/flow/vrel_game_menu.h"
#include "platform/core/engine.h"
#include "platform/device/address_opener.h"
#include "platform/device/busy_spinner.h"
#include "platform/device/share_sheet.h"

namespace app {

nlohmann::json menuReport(zf::Engine& engine) {
    nlohmann::json m;
    zf::Scene* scene = engine.scene();
    const game::VrelGameMenu* carousel = scene ? scene->findComponent<game::VrelGameMenu>() : nullptr;
    m["page"] = carousel ? nlohmann::json(carousel->counter) : nlohmann::json(nullptr);
    // Starts as an empty array, so a scene without a level select reports [] and not null. Entries
    // count from 0 but are reported as level numbers: open entries 0 and 2 give [1, 3].
    nlohmann::json open = nlohmann::json::array();
    if (const game::SelectLevel* select = scene ? scene->findComponent<game::SelectLevel>() : nullptr)
        for (int i = 0; i < static_cast<int>(select->LockImg.size()); ++i)
            if (select->entryOpen(i)) open.push_back(i + 1);
    m["open_entries"] = open;
    const auto* spinner = engine.find<zf::BusySpinner>();
    m["spinner"] = spinner && spinner->running();
    const auto* opener = engine.find<zf::AddressOpener>();
    m["opened"] = opener ? opener->opened() : std::vector<std::string>{};
    nlohmann::json shares = nlohmann::json::array();
    if (const auto* sheet = engine.find<zf::ShareSheet>())
        for (const zf::ShareRequest& r : sheet->requests()) shares.push_back(r.text);
    m["shares"] = shares;
    return m;
}

}  // namespace app
