#pragma once
#include "platform/core/class_info.h"
#include "platform/physics/physics_world.h"

namespace zf {

class AudioSource;
class WeaponSelector;

// A gun in the player's hand (a pistol, an assault rifle): "Fire1" shoots at `fireRate` rounds a
// second (held for an automatic, one per press otherwise), each a hit-scan ray from `aimFrom`
// (the view) within a cone of `spread` degrees that sends "Damage" to what it hits. A shot
// costs one loaded round; "Reload", or pulling the trigger when empty, refills the magazine from
// the weapon selector's reserve over `reloadTime`; with nothing left the trigger only clicks.
// Every shot leaves a muzzle flash and an impact effect (blood on flesh) and kicks the gun back;
// a round that hits flesh shows on the selector's hit marker.
class Firearm : public ComponentOf<Firearm> {
public:
    static constexpr const char* kClassName = "Firearm";
    static void describe(ClassBuilder<Firearm>& b);

    float damage = 25.0f;
    float fireRate = 4.0f;
    bool automatic = false;
    // Half-angle of the cone shots land in, degrees.
    float spread = 1.0f;
    float range = 150.0f;
    int clipSize = 12;
    int loaded = 12;
    // Reserve given to the selector the first time the weapon is brought out.
    int startReserve = 48;
    float reloadTime = 1.5f;
    // How far back (metres) each shot throws the gun; it springs back.
    float kick = 0.05f;
    int layerMask = static_cast<int>(kAllLayers);
    // The ray's start and direction; the object's parent when unset.
    Ref<SceneObject> aimFrom;
    // Where the flash appears; the gun itself when unset.
    Ref<SceneObject> muzzle;
    Ref<SceneObject> muzzleFlash;
    Ref<SceneObject> impact;
    Ref<SceneObject> bloodImpact;
    // Hits on objects (or their parents) with this tag get `bloodImpact`.
    std::string fleshTag = "flesh";
    AudioClipPtr fireSound;
    AudioClipPtr emptySound;
    AudioClipPtr reloadSound;
    // Played as the weapon is brought out.
    AudioClipPtr drawSound;

    Firearm() = default;
    Firearm(const Firearm& other) = default;
    Firearm& operator=(const Firearm&) = delete;

    void beforeFirstFrame() override;
    // Trigger, reload and the kick's return.
    void everyFrame() override;

    // "doNormal": brought out; the aim overlay shows. "doRetract": put away; a reload stops.
    void doNormal();
    void doRetract();
    // "pickAmmo": nothing to keep (the selector holds the reserve).
    void pickAmmo(int reserveCount);
    // Starts a reload when there is room and reserve.
    void reload();
    bool isReloading() const { return reloadEnds_ > 0.0; }
    // Fires one round now (no rate or trigger checks): a loaded round must be there.
    void fire();

protected:
    // What one round does, from `origin` along `direction` (the spread already applied).
    virtual void discharge(Vec3 origin, Vec3 direction);
    WeaponSelector* selector();
    SceneObject& aimObject() const;
    SceneObject& muzzleObject() const { return muzzle ? *muzzle : object(); }
    void spawnEffect(const Ref<SceneObject>& pattern, Vec3 at, Quat rotation);
    void play(const AudioClipPtr& clip);

private:
    void armOnce();
    void finishReload();

    Ref<WeaponSelector> selector_;
    Ref<AudioSource> audio_;
    bool armed_ = false;
    double nextShot_ = 0.0;
    double reloadEnds_ = 0.0;
    bool clicked_ = false;
    Vec3 rest_{0.0f};
    bool restTaken_ = false;
};

}  // namespace zf
