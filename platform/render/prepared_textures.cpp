#include "platform/render/prepared_textures.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/render/texture_recipes.h"

namespace zf {
namespace {

struct Slot {
    std::mutex lock;
    std::optional<TextureImage> image;
    bool taken = false;  // the first taker has had its pixels; a later one makes its own
};

// One slot per recipe name; the set of names never changes, so the map itself needs no lock.
std::map<std::string_view, Slot>& slots() {
    static std::map<std::string_view, Slot> all = [] {
        std::map<std::string_view, Slot> out;
        for (std::string_view name : TextureRecipes::names()) out[name];
        return out;
    }();
    return all;
}

}  // namespace

void PreparedTextures::prepare(std::string_view name) {
    auto it = slots().find(name);
    if (it == slots().end()) return;
    std::lock_guard hold(it->second.lock);
    if (!it->second.taken && !it->second.image) it->second.image = TextureRecipes::make(name);
}

std::optional<TextureImage> PreparedTextures::take(std::string_view name) {
    if (auto it = slots().find(name); it != slots().end()) {
        std::lock_guard hold(it->second.lock);
        const bool first = !it->second.taken;
        it->second.taken = true;
        if (first && it->second.image) return std::exchange(it->second.image, std::nullopt);
    }
    return TextureRecipes::make(name);
}

}  // namespace zf
