#pragma once

namespace zf {
class PreferencesStore;
}

namespace game {

// Adds one kill to the stored counter "creeper" (no save; the next save adds it to what the file
// holds then). It saturates at the largest 32-bit value instead of overflowing.
void addKill(zf::PreferencesStore& prefs);

}  // namespace game
