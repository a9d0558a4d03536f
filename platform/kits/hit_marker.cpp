/*
 * Flashes one group of images on a hit and another on a kill by scaling their alpha. The images
 * and their starting alphas are collected once before the first frame; after that a reported hit
 * sets a timer and a body to watch, and each frame checks that body's tag, draws both groups and
 * runs the timers down.
 */
#include "platform/kits/hit_marker.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/gui/image.h"

namespace zf {

void HitMarker::describe(ClassBuilder<HitMarker>& b) {
    b.field("hitMarks", &HitMarker::hitMarks)
        .field("killMarks", &HitMarker::killMarks)
        .field("hitTime", &HitMarker::hitTime)
        .field("killTime", &HitMarker::killTime)
        .field("fleshTag", &HitMarker::fleshTag)
        .field("killWindow", &HitMarker::killWindow);
}

// Takes the group's own image and those of its direct children, not deeper ones.
std::vector<HitMarker::Mark> HitMarker::marksOf(SceneObject* group) {
    std::vector<Mark> out;
    if (!group) return out;
    auto add = [&](SceneObject& o) {
        if (Image* image = o.get<Image>()) out.push_back({image, image->color.w});
    };
    add(*group);
    for (SceneObject* child : group->children()) add(*child);
    return out;
}

void HitMarker::fade(SceneObject* group, const std::vector<Mark>& marks, float share) {
    if (!group) return;
    group->setActive(share > 0.0f);
    // The stored alpha is full strength: 0.8 with 0.05 s left of 0.2 s shows as 0.2.
    for (const Mark& m : marks) m.image->color.w = m.alpha * std::clamp(share, 0.0f, 1.0f);
}

void HitMarker::beforeFirstFrame() {
    // Must come before the fades below, which overwrite the alphas being recorded here.
    hit_ = marksOf(hitMarks.get());
    kill_ = marksOf(killMarks.get());
    fade(hitMarks.get(), hit_, 0.0f);
    fade(killMarks.get(), kill_, 0.0f);
}

void HitMarker::showHit(SceneObject& body) {
    hitLeft_ = hitTime;
    // On the screen in the frame of the hit, whichever runs first.
    fade(hitMarks.get(), hit_, 1.0f);
    // One body is watched at a time, so a hit on another replaces it.
    watched_ = &body;
    watchUntil_ = clock().time() + killWindow;
}

void HitMarker::everyFrame() {
    const float dt = clock().frameTime();
    if (SceneObject* body = watched_.get()) {
        // Tested before the time limit, so a tag change first seen on a late frame still counts.
        if (body->tag() != fleshTag) {
            killLeft_ = killTime;
            hitLeft_ = 0.0f;
            // Ends the watch so that one death starts the kill mark once.
            watched_ = nullptr;
        } else if (clock().time() > watchUntil_) {
            watched_ = nullptr;
        }
    }
    fade(hitMarks.get(), hit_, hitTime > 0.0f ? hitLeft_ / hitTime : 0.0f);
    fade(killMarks.get(), kill_, killTime > 0.0f ? killLeft_ / killTime : 0.0f);
    hitLeft_ = std::max(0.0f, hitLeft_ - dt);
    killLeft_ = std::max(0.0f, killLeft_ - dt);
}

}  // namespace zf
