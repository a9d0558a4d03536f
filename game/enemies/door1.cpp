#include "game/enemies/door1.h"

#include "platform/audio/audio_source.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/kits/prompt_targets.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// The platform's approximate equality of positions: closer than a hundred-thousandth.
bool samePlace(zf::Vec3 a, zf::Vec3 b) {
    const zf::Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void door1::describe(zf::ClassBuilder<door1>& b) {
    b.field("door", &door1::door)
        .field("myAudioSource", &door1::myAudioSource)
        .field("myAudioSource2", &door1::myAudioSource2)
        .field("openSound", &door1::openSound)
        .field("stopsound", &door1::stopsound)
        .field("startsound", &door1::startsound)
        .field("speed", &door1::speed)
        .field("opendoor", &door1::opendoor)
        .field("closedoor", &door1::closedoor)
        .field("moveposition", &door1::moveposition);
}

void door1::onCreated() { zf::PromptTargets::join(*this); }

void door1::onDestroyed() { zf::PromptTargets::leave(*this); }

void door1::beforeFirstFrame() {
    if (door) startposition = door->localPosition();
}

void door1::onStayInTrigger(zf::Collider& other) {
    if (other.object().tag() != "Player") {
        enable = false;
        return;
    }
    enable = true;
    // "Went down this frame" holds for every physics step of the frame: each step toggles.
    auto* input = engine().find<zf::Input>();
    if (!input || !input->pressed("Action")) return;
    if (closedoor) {
        opendoor = true;
        closedoor = false;
    } else {
        opendoor = false;
        closedoor = true;
    }
}

void door1::everyFrame() {
    if (!enable) return;
    startRoutine(checkmoved());

    if (door) {
        const zf::Vec3 was = door->localPosition();
        const float step = speed * clock().frameTime();
        if (opendoor)
            door->setLocalPosition(zf::moveTowards(was, startposition + moveposition, step));
        else if (closedoor)
            door->setLocalPosition(zf::moveTowards(was, startposition, step));
        if (!samePlace(was, door->localPosition())) lastSlid_ = clock().time();
    }

    if (zf::AudioSource* loop = myAudioSource.get()) {
        if (ismoving) {
            if (!loop->isPlaying()) {
                loop->setLoop(true);
                loop->setClip(openSound);
                loop->play();
            }
        } else {
            loop->stop();
        }
    }

    if (zf::AudioSource* cue = myAudioSource2.get()) {
        if (prevmoving) {
            if (!cue->isPlaying() && !ismoving) {
                cue->setClip(stopsound);
                cue->play();
            }
        } else if (ismoving && !cue->isPlaying()) {
            cue->setClip(startsound);
            cue->play();
        }
    }
    prevmoving = ismoving;
}

zf::Routine door1::checkmoved() {
    // A door without a panel never moves.
    const zf::Vec3 before = door ? door->localPosition() : zf::Vec3(0.0f);
    const double from = clock().time();
    co_await zf::waitSeconds(kMeasureSeconds);
    const zf::Vec3 after = door ? door->localPosition() : zf::Vec3(0.0f);
    // A reversal mid-travel can bring the panel back to where a window began: it slid all the
    // same, and must not read as at rest (which would stop the loop and play the stop sound).
    ismoving = !samePlace(before, after) || lastSlid_ >= from;
}

}  // namespace game
