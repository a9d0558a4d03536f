#include "game/enemies/kill_counter.h"

#include <cstdint>
#include <limits>

#include "game/flow/stored_keys.h"
#include "platform/prefs/preferences_store.h"

namespace game {

void addKill(zf::PreferencesStore& prefs) {
    const std::int32_t kills = prefs.getInt(StoredKeys::kKillCounter);
    if (kills == std::numeric_limits<std::int32_t>::max()) return;
    prefs.setInt(StoredKeys::kKillCounter, kills + 1);
}

}  // namespace game
