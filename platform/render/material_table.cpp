/*
 * Looks up a material's texture name, repeat rate and glow flag by exact name in a fixed table; an
 * unmatched name, the empty one included, gives nullopt.
 */
#include "platform/render/material_table.h"

#include <array>

namespace zf {
namespace {

// A rate of 0.25 repeats per metre makes one repeat span 4 metres, and 2.5 makes it span 0.4.
struct Entry {
    std::string_view name;
    MaterialLook look;
};

// Small things (limbs, hands) take fine repeats; walls and ground coarse ones.
constexpr std::array<Entry, 12> kMaterials{{
    {"grass", {"grass", 0.25f}},
    {"earth", {"earth", 0.25f}},
    {"bark", {"bark", 1.5f}},
    {"leaves", {"leaves", 0.8f}},
    {"brick", {"brick", 0.5f}},
    {"plaster", {"plaster", 0.4f}},
    {"metal", {"metal", 1.0f}},
    {"wood", {"wood", 0.8f}},
    {"skin", {"skin", 3.0f}},
    {"cloth", {"cloth", 2.5f}},
    {"concrete", {"concrete", 0.25f}},
    {"glow", {"", 0.0f, true}},
}};

}  // namespace

std::optional<MaterialLook> materialLook(std::string_view name) {
    for (const Entry& e : kMaterials)
        if (e.name == name) return e.look;
    return std::nullopt;
}

}  // namespace zf
