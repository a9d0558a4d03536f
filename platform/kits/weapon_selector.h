#pragma once
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

class HitMarker;
class TextLabel;

// The weapons a player carries and the one in hand. Keys 1 to 9 pick a weapon, the wheel and
// the buttons "NextWeapon" / "PreviousWeapon" step through them; each switch sends "doRetract"
// to the weapon put away and "doNormal" to the one brought out, and shows only the one in hand.
// It keeps the reserve count of every weapon, the hand grenades, the loaded-count display and
// the aim overlay; while `hideWeapons` is set no weapon is shown, and while `canSwitch` is clear
// switching is refused.
class WeaponSelector : public ComponentOf<WeaponSelector> {
public:
    static constexpr const char* kClassName = "WeaponSelector";
    static void describe(ClassBuilder<WeaponSelector>& b);

    // The weapon objects, in key order.
    std::vector<Ref<SceneObject>> weapons;
    int currentWeapon = 0;
    // Reserve per weapon; empty until a weapon first asks for it, then one entry per weapon.
    std::vector<int> reserve;
    // What the weapon in hand has loaded, written by the weapon every frame.
    int loadedCount = 0;
    bool hideWeapons = false;
    Ref<SceneObject> aimOverlay;
    // Where the weapons show that a round landed.
    Ref<HitMarker> hitMarker;
    bool canSwitch = true;
    int grenades = 3;
    // Level time of the last hand grenade.
    float lastGrenadeTime = -1000.0f;
    // Shows "loaded / reserve" when set.
    Ref<TextLabel> ammoLabel;
    // Rounds fired since the level began, by every weapon.
    int shots = 0;

    // Shows the weapon in hand only.
    void beforeFirstFrame() override;
    // Switching input, the hide flag and the ammunition label.
    void everyFrame() override;

    // --- what the weapons use ------------------------------------------------------------------
    // Makes the reserve table (zeros) if it is empty, then adds n to the current weapon's entry.
    void addToCurrentReserve(int n);
    void setCurrentReserve(int n);
    // The entry of a weapon (0 for an index outside the table).
    int reserveOf(int weapon) const;
    void setReserveOf(int weapon, int n);
    // The place of `weapon` (or its ancestor) in the list, or -1.
    int indexOf(const SceneObject& weapon) const;
    void showAimOverlay(bool shown);
    SceneObject* current() const;

    // --- operations ------------------------------------------------------------------------------
    // Takes weapon `index` in hand when switching is allowed and it is another one.
    void selectWeapon(int index);
    void nextWeapon();
    void previousWeapon();
    // Adds ammunition to weapon `weapon` (-1: the one in hand); the weapon in hand hears
    // "pickAmmo" with its new reserve count.
    void pickAmmo(int weapon, int amount);

private:
    void ensureReserve();
    void showOnly(int index);

    bool shownHidden_ = false;
};

}  // namespace zf
