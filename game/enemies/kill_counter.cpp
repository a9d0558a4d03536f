#include "game/enemies/kill_counter.h"

#include "game/flow/stored_keys.h"
#include "platform/prefs/preferences_store.h"

namespace game {

void addKill(zf::PreferencesStore& prefs) {
    // Added against the file at the next save, so that another game on the same data folder loses nothing.
    prefs.addInt(StoredKeys::kKillCounter, 1);
}

}  // namespace game
