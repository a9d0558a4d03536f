/*
 * Turns a KEY=TYPE:VALUE text into a typed assignment and writes such an assignment to the
 * preferences store. The type word decides which alternative of the variant is filled, and
 * storePref picks the setter from that alternative, so the type named in the text is the type
 * stored.
 */
#include "app/pref_assignment.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "platform/prefs/preferences_store.h"

#include "platform/core/utf8.h"

namespace app {

PrefAssignment parsePrefAssignment(const std::string& text, std::string_view where) {
    // This throws on every call, so the code after a check runs only when the check passed.
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument(std::string(where) + " \"" + text + "\": " + what +
                                    " (expected KEY=int:V, KEY=float:V or KEY=string:V)");
    };
    // The store and --dump-prefs take only UTF-8 text; the bytes themselves are not repeated here.
    if (!zf::isValidUtf8(text))
        throw std::invalid_argument(std::string(where) + ": the argument is not valid UTF-8 (byte " +
                                    std::to_string(zf::firstInvalidUtf8(text)) + " of " + std::to_string(text.size()) +
                                    "); keys and string values must be UTF-8 text");
    // The first '=' ends the key and the first ':' after it ends the type, so a value may hold
    // both: a=string:b=c:d gives the key a and the value b=c:d.
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) fail("no KEY=");
    std::string key = text.substr(0, eq);
    std::string rest = text.substr(eq + 1);
    auto colon = rest.find(':');
    if (colon == std::string::npos) fail("no type");
    std::string type = rest.substr(0, colon);
    std::string value = rest.substr(colon + 1);
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    if (type == "int") {
        int v = 0;
        auto r = std::from_chars(begin, end, v);
        // 2147483648 gives a range error, and 12x stops with r.ptr short of end; both are refused.
        if (value.empty() || r.ec != std::errc() || r.ptr != end) fail("\"" + value + "\" is not a 32-bit integer");
        return {key, v};
    }
    if (type == "float") {
        float v = 0;
        auto r = std::from_chars(begin, end, v);
        // from_chars accepts inf and nan, so isfinite has to turn them away.
        if (value.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) fail("\"" + value + "\" is not a finite number");
        return {key, v};
    }
    if (type == "string") return {key, value};
    fail("unknown type \"" + type + "\"");
    return {};
}

void storePref(zf::PreferencesStore& prefs, const PrefAssignment& assignment) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>) prefs.setInt(assignment.key, v);
            else if constexpr (std::is_same_v<V, float>) prefs.setFloat(assignment.key, v);
            else prefs.setString(assignment.key, v);
        },
        assignment.value);
}

}  // namespace app
