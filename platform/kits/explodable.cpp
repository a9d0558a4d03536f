/*
 * Bursts a model into small physics bodies that fly outward and are destroyed after a set time.
 * explode gathers the parts with collectParts, spawns one sphere for each, hides the model if
 * asked to and if it is not the own object, and then reports to the callback, all within the one
 * call.
 */
#include "platform/kits/explodable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace zf {
namespace {

void collectParts(SceneObject& root, std::vector<SceneObject*>& out, std::size_t limit) {
    for (SceneObject* child : root.children()) {
        // Checked before each child, so the walk, parent first and depth first, stops at the limit
        // and keeps the parts found so far.
        if (out.size() >= limit) return;
        out.push_back(child);
        collectParts(*child, out, limit);
    }
}

// A spread of directions that needs no random numbers (runs repeat): golden-angle turns
// round the vertical, always with some lift.
Vec3 fanDirection(std::size_t i, std::size_t count) {
    constexpr float kGoldenAngle = 2.39996323f;
    float angle = kGoldenAngle * static_cast<float>(i);
    // Lift climbs from 0.4 for the first part to 0.9 for the last; a lone part gets 0.65, which
    // also avoids dividing by zero.
    float lift = 0.4f + 0.5f * (count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f);
    return glm::normalize(Vec3(std::cos(angle), lift, std::sin(angle)));
}

}  // namespace

void Explodable::describe(ClassBuilder<Explodable>& b) {
    b.field("model", &Explodable::model)
        .field("maxFragments", &Explodable::maxFragments)
        .field("fragmentRadius", &Explodable::fragmentRadius)
        .field("fragmentMass", &Explodable::fragmentMass)
        .field("fragmentLife", &Explodable::fragmentLife)
        .field("burstSpeed", &Explodable::burstSpeed)
        .field("hideModel", &Explodable::hideModel);
}

void Explodable::explode(const Completion& done) {
    if (exploded_) return;
    // Set before anything else, so a callback that calls explode again returns at once.
    exploded_ = true;
    SceneObject& source = model ? *model : object();
    // A negative maxFragments counts as 0: no fragments appear, but the steps after the loop still
    // run and done is called.
    const std::size_t limit = static_cast<std::size_t>(std::max(0, maxFragments));
    std::vector<SceneObject*> parts;
    collectParts(source, parts, limit);
    if (parts.empty() && limit > 0) parts.push_back(&source);

    Scene& s = scene();
    const Vec3 centre = source.position();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SceneObject& fragment = s.createObject("Fragment");
        fragment.setPosition(parts[i]->position());
        fragment.setRotation(parts[i]->rotation());
        auto& shape = fragment.add<SphereCollider>();
        shape.radius = fragmentRadius;
        auto& body = fragment.add<RigidBody>();
        body.mass = fragmentMass;
        // A part at the model's own centre, as when the model stands in as its only part, has no
        // outward direction and uses fanDirection.
        Vec3 away = parts[i]->position() - centre;
        Vec3 direction = glm::length(away) > 1e-4f ? glm::normalize(away + Vec3(0.0f, 0.5f, 0.0f)) : fanDirection(i, parts.size());
        body.setVelocity(direction * burstSpeed);
        s.destroy(fragment, fragmentLife);
    }
    if (hideModel && &source != &object()) source.setActive(false);
    if (done) done(static_cast<float>(clock().time()), ExplosionState::Exploded);
}

}  // namespace zf
