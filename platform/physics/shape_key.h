#pragma once
#include <array>
#include <cstdint>
#include <cstring>

namespace zf {

// Everything a collider's shape is built from. Two keys compare equal bit for bit, so a shape
// is rebuilt only when one of its inputs really changed (a NaN field does not rebuild forever).
struct ShapeKey {
    std::array<float, 10> values{};
    std::uint64_t version = 0;

    bool operator==(const ShapeKey& other) const {
        return version == other.version && std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

}  // namespace zf
