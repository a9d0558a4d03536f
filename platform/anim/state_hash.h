#pragma once
#include <cstdint>
#include <string_view>

namespace zf {

// The 32-bit FNV-1a hash of a state's name or full path ("Base Layer.Attack"); the same for
// the same text in every run and at compile time.
constexpr std::uint32_t stateHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace zf
