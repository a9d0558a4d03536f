/*
 * Uses `currentWeapon` as the index into both the weapon list and the reserve table. Switches by
 * key, wheel, button or operation all go through `selectWeapon`, which checks them and sends the
 * messages. Each frame handles a changed hide flag first, then input, then the label, so the label
 * names the reserve of the weapon just chosen. Reading a reserve works without a table; writing
 * one creates it.
 */
#include "platform/kits/weapon_selector.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/messaging.h"
#include "platform/core/scene_object.h"
#include "platform/gui/text_label.h"
#include "platform/input/input.h"
#include "platform/kits/hit_marker.h"
#include "platform/kits/weapon_messages.h"

namespace zf {

void WeaponSelector::describe(ClassBuilder<WeaponSelector>& b) {
    b.field("weapons", &WeaponSelector::weapons)
        .field("currentWeapon", &WeaponSelector::currentWeapon)
        .field("loadedCount", &WeaponSelector::loadedCount)
        .field("hideWeapons", &WeaponSelector::hideWeapons)
        .field("aimOverlay", &WeaponSelector::aimOverlay)
        .field("hitMarker", &WeaponSelector::hitMarker)
        .field("canSwitch", &WeaponSelector::canSwitch)
        .field("grenades", &WeaponSelector::grenades)
        .field("lastGrenadeTime", &WeaponSelector::lastGrenadeTime)
        .field("ammoLabel", &WeaponSelector::ammoLabel)
        .operation("selectWeapon", &WeaponSelector::selectWeapon)
        .operation("nextWeapon", &WeaponSelector::nextWeapon)
        .operation("previousWeapon", &WeaponSelector::previousWeapon);
}

// Null for an index outside the list as well as for an empty slot, so callers test the result
// before use.
SceneObject* WeaponSelector::current() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(currentWeapon)].get();
}

void WeaponSelector::showOnly(int index) {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (SceneObject* w = weapons[static_cast<std::size_t>(i)].get()) w->setActive(i == index && !hideWeapons);
}

void WeaponSelector::beforeFirstFrame() {
    // A bad index or an empty slot falls back to the first place. The starting weapon is sent no
    // "doNormal" here.
    if (current() == nullptr && !weapons.empty()) currentWeapon = 0;
    showOnly(currentWeapon);
    // Recorded so that the first `everyFrame` does not take the initial flag for a change.
    shownHidden_ = hideWeapons;
}

void WeaponSelector::everyFrame() {
    if (hideWeapons != shownHidden_) {
        shownHidden_ = hideWeapons;
        SceneObject* w = current();
        // The order matters: "doRetract" goes out before the object is switched off, and
        // "doNormal" after it is switched on.
        if (w && hideWeapons) send(*w, kDoRetract);
        showOnly(currentWeapon);
        if (w && !hideWeapons) send(*w, kDoNormal);
    }
    if (const Input* input = engine().find<Input>(); input && !hideWeapons) {
        // Keys '1' to '9' map to places 0 to 8; a tenth weapon is reached by stepping or through
        // the operation.
        for (int i = 0; i < 9 && i < static_cast<int>(weapons.size()); ++i)
            if (input->pressed(std::string(1, static_cast<char>('1' + i)))) selectWeapon(i);
        const float wheel = input->axisRaw("Mouse ScrollWheel");
        if (input->pressed("NextWeapon") || wheel < 0.0f) nextWeapon();
        if (input->pressed("PreviousWeapon") || wheel > 0.0f) previousWeapon();
    }
    if (TextLabel* label = ammoLabel.get())
        label->setText(std::to_string(loadedCount) + " / " + std::to_string(reserveOf(currentWeapon)));
}

void WeaponSelector::ensureReserve() {
    // Keeps at least one entry, so index 0 has a place even with no weapons listed.
    if (reserve.empty()) reserve.assign(weapons.empty() ? 1 : weapons.size(), 0);
}

void WeaponSelector::addToCurrentReserve(int n) {
    ensureReserve();
    setReserveOf(currentWeapon, reserveOf(currentWeapon) + n);
}

void WeaponSelector::setCurrentReserve(int n) { setReserveOf(currentWeapon, n); }

int WeaponSelector::reserveOf(int weapon) const {
    if (weapon < 0 || weapon >= static_cast<int>(reserve.size())) return 0;
    return reserve[static_cast<std::size_t>(weapon)];
}

void WeaponSelector::setReserveOf(int weapon, int n) {
    ensureReserve();
    if (weapon < 0 || weapon >= static_cast<int>(reserve.size())) return;
    reserve[static_cast<std::size_t>(weapon)] = n;
}

int WeaponSelector::indexOf(const SceneObject& weapon) const {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (const SceneObject* w = weapons[static_cast<std::size_t>(i)].get())
            if (&weapon == w || weapon.isDescendantOf(*w)) return i;
    return -1;
}

void WeaponSelector::showAimOverlay(bool shown) {
    if (SceneObject* o = aimOverlay.get()) o->setActive(shown);
}

void WeaponSelector::selectWeapon(int index) {
    // Refusing the weapon already in hand spares it a retract and return; with a single weapon,
    // stepping wraps to the same index and ends here.
    if (!canSwitch || index == currentWeapon || index < 0 || index >= static_cast<int>(weapons.size())) return;
    if (SceneObject* old = current()) send(*old, kDoRetract);
    currentWeapon = index;
    showOnly(currentWeapon);
    if (SceneObject* now = current()) send(*now, kDoNormal);
}

void WeaponSelector::nextWeapon() {
    // Wraps at the end: from place 2 of 3, 3 % 3 gives 0.
    if (!weapons.empty()) selectWeapon((currentWeapon + 1) % static_cast<int>(weapons.size()));
}

void WeaponSelector::previousWeapon() {
    const int n = static_cast<int>(weapons.size());
    // Adding n first keeps the left side from going negative, since -1 % 3 is -1 in C++. From
    // place 0 of 3, (0 + 3 - 1) % 3 gives 2.
    if (n > 0) selectWeapon((currentWeapon + n - 1) % n);
}

void WeaponSelector::pickAmmo(int weapon, int amount) {
    const int index = weapon < 0 ? currentWeapon : weapon;
    // With no table yet the old count reads as 0, and the write then creates the table, so a first
    // pickup of 5 leaves 5. An index outside the table changes nothing.
    setReserveOf(index, reserveOf(index) + amount);
    if (index == currentWeapon)
        if (SceneObject* w = current()) send(*w, kPickAmmo, reserveOf(index));
}

}  // namespace zf
