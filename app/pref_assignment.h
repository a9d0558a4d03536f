#pragma once
#include <string>
#include <string_view>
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

// Reads KEY=TYPE:VALUE; throws std::invalid_argument with a message that names what is wrong,
// starting with `where` it came from (the option, or a timeline's verb).
PrefAssignment parsePrefAssignment(const std::string& text, std::string_view where = "--set-pref");
// Stores the value under its key with its own type (no save).
void storePref(zf::PreferencesStore& prefs, const PrefAssignment& assignment);

}  // namespace app
