/*
 * Walks an object round a closed loop of patrol points, pausing at each for a random time. Two
 * states alternate in everyFrame: moving steers straight at the current point until it is near,
 * then draws a wait; waiting counts that down and picks the next point. Each change of state also
 * starts a random clip from the matching list. After the frame's move, the height is taken from
 * the terrain, so the walk itself need not follow the ground.
 */
#include "game/enemies/patrol_behavior.h"

#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/random_source.h"
#include "platform/physics/terrain.h"

namespace game {
namespace {

constexpr float kReachedDistance = 5.0f;
constexpr float kClipFade = 0.2f;

}  // namespace

void PatrolBehavior::describe(zf::ClassBuilder<PatrolBehavior>& b) {
    b.field("patrolPoints", &PatrolBehavior::patrolPoints)
        .field("patrolWalkSpeed", &PatrolBehavior::patrolWalkSpeed)
        .field("patrolWalkAnimationList", &PatrolBehavior::patrolWalkAnimationList)
        .field("patrolIdleAnimationList", &PatrolBehavior::patrolIdleAnimationList)
        .field("delayAtPatrolPointMin", &PatrolBehavior::delayAtPatrolPointMin)
        .field("delayAtPatrolPointMax", &PatrolBehavior::delayAtPatrolPointMax)
        .field("patrolBehaviorState", &PatrolBehavior::patrolBehaviorState)
        .field("patrolPointIndex", &PatrolBehavior::patrolPointIndex)
        .field("timeToWaitBeforeNextMove", &PatrolBehavior::timeToWaitBeforeNextMove)
        .operation("PlayRandomWalkAnimation", &PatrolBehavior::PlayRandomWalkAnimation)
        .operation("PlayRandomIdleAnimation", &PatrolBehavior::PlayRandomIdleAnimation)
        .operation("ChooseNextDestination", &PatrolBehavior::ChooseNextDestination);
}

void PatrolBehavior::beforeFirstFrame() {
    // An empty list is reported but does not stop the patrol; the code below copes with each of
    // them.
    auto report = [&](const char* field) {
        zf::log::error("PatrolBehavior on '" + object().name() + "': " + field + " is empty");
    };
    if (patrolPoints.empty()) report("patrolPoints");
    if (patrolWalkAnimationList.empty()) report("patrolWalkAnimationList");
    if (patrolIdleAnimationList.empty()) report("patrolIdleAnimationList");
    // These three are also scene fields, but whatever the scene holds for them is overwritten
    // here: a patrol starts by walking to point 0.
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1.0f;
    PlayRandomWalkAnimation();
}

void PatrolBehavior::everyFrame() {
    const float dt = clock().frameTime();
    zf::SceneObject& self = object();
    switch (patrolBehaviorState) {
        case PatrolBehaviorState::MovingToNextPatrolPoint: {
            const zf::Vec3 destination = GetCurrentDestination();
            // On the point itself there is no direction: the zombie keeps facing as it was.
            self.setForward(destination - self.position());
            // The step runs along the object's own forward axis, so the facing must be set first.
            self.translate({0.0f, 0.0f, patrolWalkSpeed * dt}, zf::Space::Local);
            // The distance includes height, so a point must lie less than 5 from where the object
            // can stand, or the wait never begins.
            if (zf::distance(self.position(), destination) < kReachedDistance) {
                auto* random = engine().find<zf::RandomSource>();
                timeToWaitBeforeNextMove =
                    random ? random->range(delayAtPatrolPointMin, delayAtPatrolPointMax) : delayAtPatrolPointMin;
                patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
                PlayRandomIdleAnimation();
            }
            break;
        }
        case PatrolBehaviorState::WaitingForNextMove:
            // A wait of 1.0 at 0.4 per frame goes 0.6, 0.2, -0.2 and ends on the third frame;
            // walking resumes the frame after.
            timeToWaitBeforeNextMove -= dt;
            if (timeToWaitBeforeNextMove < 0.0f) {
                ChooseNextDestination();
                patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
                PlayRandomWalkAnimation();
            }
            break;
    }
}

// Replaces the height the walk produced by heading for a higher or lower point. With no active
// terrain that height stays.
void PatrolBehavior::afterEveryFrame() {
    if (zf::Terrain* terrain = zf::Terrain::active(scene())) {
        zf::Vec3 p = object().position();
        p.y = terrain->sampleHeight(p);
        object().setPosition(p);
    }
}

void PatrolBehavior::PlayRandomWalkAnimation() { playRandom(patrolWalkAnimationList); }

void PatrolBehavior::PlayRandomIdleAnimation() { playRandom(patrolIdleAnimationList); }

zf::Vec3 PatrolBehavior::GetCurrentDestination() const {
    if (patrolPointIndex >= 0 && static_cast<std::size_t>(patrolPointIndex) < patrolPoints.size())
        if (const zf::SceneObject* point = patrolPoints[static_cast<std::size_t>(patrolPointIndex)].get())
            return point->position();
    // With no usable point the object is its own destination, so the distance test passes after
    // one step and the wait begins.
    return object().position();
}

void PatrolBehavior::ChooseNextDestination() {
    ++patrolPointIndex;
    // With three points the index runs 0, 1, 2, 0; with none it stays at 0.
    if (patrolPointIndex >= static_cast<int>(patrolPoints.size())) patrolPointIndex = 0;
}

void PatrolBehavior::playRandom(const std::vector<zf::AnimClipRef>& list) {
    if (list.empty()) return;
    auto* random = engine().find<zf::RandomSource>();
    // The index is used unchecked below, so the upper bound must be exclusive: three clips give 0
    // to 2. Without a random source the first clip is taken.
    const int i = random ? random->range(0, static_cast<int>(list.size())) : 0;
    // The walk takes over the whole model: every other clip fades out, whatever its layer.
    if (zf::ClipPlayer* player = clips())
        player->crossFade(list[static_cast<std::size_t>(i)].name, kClipFade, zf::ClipPlayer::FadeOthers::AllLayers);
}

zf::ClipPlayer* PatrolBehavior::clips() const { return object().getInChildren<zf::ClipPlayer>(); }

}  // namespace game
