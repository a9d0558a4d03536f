/*
 * Drives a rocket along its own forward axis with a force each frame until a contact or its time
 * limit ends the flight. A contact is passed to hit(), which scores and removes a listed enemy
 * vehicle and places the explosion.
 */
#include "game/player/rocket.h"

#include <string>

#include "game/flow/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/preferences_store.h"

namespace game {
namespace {

// Kills a vehicle counts for, by its name; anything else scores nothing.
struct VehicleScore {
    const char* name;
    int kills;
};
constexpr VehicleScore kVehicleScores[] = {{"Tank", 1}, {"Jet", 4}};

}  // namespace

void rocket::describe(zf::ClassBuilder<rocket>& b) {
    b.field("speed", &rocket::speed).field("explosion", &rocket::explosion).field("waitTime", &rocket::waitTime);
}

// Queued at the start, so a rocket that hits nothing still goes after waitTime.
void rocket::beforeFirstFrame() { scene().destroy(object(), waitTime); }

void rocket::everyFrame() {
    if (auto* body = object().get<zf::RigidBody>()) body->addRelativeForce({0.0f, 0.0f, speed});
}

void rocket::onContactBegin(const zf::Contact& contact) {
    if (contact.other) hit(contact.other->object());
}

void rocket::hit(zf::SceneObject& other) {
    auto* prefs = engine().find<zf::PreferencesStore>();
    int gained = 0;
    // Tag and name must both match: an "Enemy" named "Jet" gains 4, while one named "Truck" stays
    // at 0 and is left in the scene.
    if (other.tag() == "Enemy")
        for (const VehicleScore& v : kVehicleScores)
            if (other.name() == v.name) gained = v.kills;
    if (gained > 0 && prefs) {
        // Saturating and added against the file at the next save, as every other addition to the counter.
        prefs->addInt(StoredKeys::kKillCounter, gained);
        scene().destroy(other);
    }
    zf::log::debug("kills " + std::to_string(prefs ? prefs->getInt(StoredKeys::kKillCounter) : 0));
    if (explosion) scene().spawn(*explosion, object().position(), zf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (other.name() != "Terrain") scene().destroy(object());
}

}  // namespace game
