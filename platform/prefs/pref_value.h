#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace zf {

// One stored value: exactly one of a 32-bit signed integer, a 32-bit float or a string.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// One key of the store with its typed value, as listed by PreferencesStore::entries().
struct PrefEntry {
    std::string key;
    PrefValue value;

    friend bool operator==(const PrefEntry&, const PrefEntry&) = default;
};

}  // namespace zf
