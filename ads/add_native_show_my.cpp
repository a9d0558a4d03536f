/*
 * Rotates pictures on a button and opens the address that shares the index of the picture on show.
 * A repeating call picks the index and stores it in `rand`; the press reads the same index, so
 * `sprites` and `URLs` must be kept in matching order.
 */
#include "ads/add_native_show_my.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/address_opener.h"
#include "platform/device/random_source.h"
#include "platform/gui/image.h"

namespace ads {
namespace {

// A repeat interval of zero or less would call the step on every turn of the scheduler.
constexpr float kShortestInterval = 0.05f;

}  // namespace

void AddNativeShowMy::describe(zf::ClassBuilder<AddNativeShowMy>& b) {
    b.field("sprites", &AddNativeShowMy::sprites)
        .field("URLs", &AddNativeShowMy::URLs)
        .field("time", &AddNativeShowMy::time)
        .operation("AddRepeatFTN1", &AddNativeShowMy::AddRepeatFTN1)
        .operation("AddBtnCall", &AddNativeShowMy::AddBtnCall);
}

void AddNativeShowMy::beforeFirstFrame() {
    // A mismatch is only logged and the rotation still starts. With three pictures and two
    // addresses, the third picture can appear but pressing it opens nothing; surplus addresses do
    // no harm.
    if (sprites.empty() || URLs.size() < sprites.size())
        zf::log::error("house ad on \"" + object().name() + "\": needs at least one picture and an address for each (" +
                       std::to_string(sprites.size()) + " pictures, " + std::to_string(URLs.size()) + " addresses)");
    // The step is started by its name as text, which has to match the operation given in
    // `describe`.
    callRepeating("AddRepeatFTN1", 0.0, std::max(time, kShortestInterval));
}

void AddNativeShowMy::AddRepeatFTN1() {
    if (sprites.empty()) return;
    auto* random = engine().find<zf::RandomSource>();
    // The upper bound must be exclusive, since the result indexes `sprites` unchecked: three
    // pictures need 0 to 2. Without a random source the first picture is used.
    rand = random ? random->range(0, static_cast<int>(sprites.size())) : 0;
    if (auto* image = object().get<zf::Image>()) image->sprite = sprites[rand];
}

void AddNativeShowMy::AddBtnCall() {
    auto* image = object().get<zf::Image>();
    if (!image || rand < 0 || rand >= static_cast<int>(sprites.size()) || rand >= static_cast<int>(URLs.size())) return;
    // If something else has changed the image since the last step, the stored index no longer
    // describes what the player sees, so the press is ignored.
    if (!(image->sprite == sprites[rand])) return;
    if (auto* opener = engine().find<zf::AddressOpener>()) opener->open(URLs[rand]);
}

}  // namespace ads
