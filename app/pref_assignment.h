#pragma once
#include <string>
#include <variant>

namespace zf {
class PreferencesStore;
}

namespace app {

// One --set-pref value: KEY=int:V, KEY=float:V or KEY=string:V.
struct PrefAssignment {
    std::string key;
    std::variant<int, float, std::string> value;
};

// Reads KEY=TYPE:VALUE; throws std::invalid_argument with a message that names what is wrong.
PrefAssignment parsePrefAssignment(const std::string& text);
// Stores the value under its key with its own type (no save).
void storePref(zf::PreferencesStore& prefs, const PrefAssignment& assignment);

}  // namespace app
