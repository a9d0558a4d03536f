/*
 * Plays named clips with weights and fades, and blends them by layer into one pose per part.
 * clips_, held_ and slots_ run in parallel, one entry per clip: playback state, ownership, and the
 * place of each track in pose_. advance moves times, starts queued fades and steps weights, then
 * only marks the pose stale; computePose does the sampling when a pose is next read. Methods that
 * change what a pending pose depends on must therefore call refreshPose first or mark the pose
 * stale themselves.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/animation_library.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {

void ClipPlayer::describe(ClassBuilder<ClipPlayer>& b) {
    b.field("clipSet", &ClipPlayer::clipSet)
        .field("playOnStart", &ClipPlayer::playOnStart)
        .operation("StopAll", &ClipPlayer::stopAll);
}

void ClipPlayer::onCreated() {
    // A set loaded earlier from code wins over the clipSet field.
    if (loaded_ || clipSet.empty()) return;
    const AnimationLibrary* library = engine().find<AnimationLibrary>();
    if (!library) {
        log::error("ClipPlayer on '" + object().name() + "': clip set '" + clipSet +
                   "' asked for, but the engine has no AnimationLibrary");
        return;
    }
    if (!useClipSet(*library, clipSet))
        log::error("ClipPlayer on '" + object().name() + "': unknown clip set '" + clipSet + "'");
}

void ClipPlayer::onEnabled() {
    // A clip that is already playing is left alone, so it does not cut short a fade on its layer.
    if (!playOnStart.empty() && !isPlaying(playOnStart)) play(playOnStart);
}

void ClipPlayer::afterEveryFrame() { advance(clock().frameTime()); }

bool ClipPlayer::useClipSet(const AnimationLibrary& library, std::string_view setName) {
    const ClipSet* set = library.findClipSet(setName);
    if (!set) return false;
    // Adds to the clips already here; one of the same name is replaced, the others stay.
    for (const auto& clip : *set) addClip(clip);
    loaded_ = true;
    return true;
}

// Maps each track of a clip to its part's index in pose_, adding parts not seen before. If pose_
// holds legL and legR, a clip with tracks armL and legR gets slots 2 and 1. Parts are never
// removed, so the slots of other clips stay right.
void ClipPlayer::assignSlots(std::size_t clip) {
    std::vector<int>& slots = slots_[clip];
    slots.clear();
    for (const PartTrack& t : clips_[clip].clip->tracks) {
        auto it = std::find_if(pose_.begin(), pose_.end(), [&](const PosedPart& p) { return p.part == t.part; });
        if (it == pose_.end()) {
            pose_.push_back({t.part, {}});
            // push_back may move the storage, so the iterator is taken again.
            it = pose_.end() - 1;
        }
        slots.push_back(static_cast<int>(it - pose_.begin()));
    }
}

void ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // A pending pose is worked out from the old clip before its tracks and slots are replaced.
    refreshPose();
    ClipState* s = state(clip->name);
    if (!s) {
        // The three vectors grow together, as one index is used for all of them.
        clips_.emplace_back();
        held_.emplace_back();
        slots_.emplace_back();
        s = &clips_.back();
    }
    const auto index = static_cast<std::size_t>(s - clips_.data());
    // A replaced clip keeps its time, weight and playing state, but takes wrap mode, speed and
    // layer from the new data. This raw pointer stays valid because held_ owns the clip.
    s->clip = clip.get();
    s->wrap = clip->wrapMode;
    s->speed = std::max(clip->speed, 0.0f);
    s->layer = clip->layer;
    held_[index] = std::move(clip);
    assignSlots(index);
}

void ClipPlayer::addClip(AnimationClip clip) { addClip(std::make_shared<const AnimationClip>(std::move(clip))); }

namespace {

// Clip names are short and many share a length ("walk", "idle", "hit1"): the first letter
// settles most comparisons before any bytes are compared in bulk.
bool sameName(const std::string& clip, std::string_view name) {
    // The empty check comes before name[0], which must not be read on an empty view.
    return clip.size() == name.size() && (name.empty() || clip[0] == name[0]) && clip == name;
}

}  // namespace

ClipPlayer::ClipState* ClipPlayer::state(std::string_view name) {
    for (ClipState& s : clips_)
        if (sameName(s.clip->name, name)) return &s;
    return nullptr;
}

const ClipPlayer::ClipState* ClipPlayer::state(std::string_view name) const {
    for (const ClipState& s : clips_)
        if (sameName(s.clip->name, name)) return &s;
    return nullptr;
}

ClipPlayer::ClipState* ClipPlayer::current(int layer) {
    // Only a clip that is at full weight or heading there counts as current; one fading out has
    // target 0.
    for (ClipState& s : clips_)
        if (s.playing && s.layer == layer && s.target >= 1.0f) return &s;
    return nullptr;
}

bool ClipPlayer::hasClip(std::string_view name) const { return state(name) != nullptr; }

std::vector<std::string> ClipPlayer::clipNames() const {
    std::vector<std::string> out;
    for (const ClipState& s : clips_) out.push_back(s.clip->name);
    return out;
}

float ClipPlayer::clipLength(std::string_view name) const {
    const ClipState* s = state(name);
    return s ? s->clip->length : 0.0f;
}

void ClipPlayer::setWrapMode(std::string_view name, WrapMode mode) {
    if (ClipState* s = state(name)) s->wrap = mode;
}

void ClipPlayer::setLayer(std::string_view name, int layer) {
    if (ClipState* s = state(name)) {
        // Changing the layer alters how clips combine, so the pose due from the last advance is
        // settled first.
        refreshPose();
        s->layer = layer;
    }
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
    if (ClipState* s = state(name)) s->speed = std::max(speed, 0.0f);
}

WrapMode ClipPlayer::wrapMode(std::string_view name) const {
    const ClipState* s = state(name);
    return s ? s->wrap : WrapMode::Once;
}

// Leaves poseStale_ to the caller, since a stopped clip no longer adds to the pose.
void ClipPlayer::stopState(ClipState& s) {
    s.playing = false;
    s.weight = s.target = s.fadeRate = 0.0f;
    s.time = 0.0f;
    s.holdAtEnd = false;
    s.justEnded = false;
}

void ClipPlayer::play(std::string_view name) {
    ClipState* s = state(name);
    if (!s) return;
    for (ClipState& o : clips_)
        if (&o != s && o.layer == s->layer && o.playing) stopState(o);
    // Playing a clip that already runs brings it to full weight without restarting it.
    if (!s->playing) s->time = 0.0f;
    s->playing = true;
    s->weight = s->target = 1.0f;
    s->fadeRate = 0.0f;
    s->holdAtEnd = false;
    poseStale_ = true;
}

void ClipPlayer::stop(std::string_view name) {
    if (ClipState* s = state(name)) {
        // Queued fades stay: with nothing current on the layer, the next advance starts the first
        // one waiting.
        stopState(*s);
        poseStale_ = true;
    }
}

void ClipPlayer::stopAll() {
    for (ClipState& s : clips_) stopState(s);
    queue_.clear();
    poseStale_ = true;
}

void ClipPlayer::rewind(std::string_view name) {
    if (ClipState* s = state(name)) {
        // The pose of the last advance is settled before the time changes, so the jump shows only
        // once the pose is marked stale again.
        refreshPose();
        s->time = 0.0f;
        s->holdAtEnd = false;
    }
}

// fadeTime must be above 0, as it is divided by. A fade of 0.25 seconds gives a rate of 4, so
// steps of 0.05 seconds move the weight by 0.2 and five of them complete it. A clip already
// playing keeps its time and weight, so fading back to it causes no jump.
void ClipPlayer::startFade(ClipState& s, float fadeTime, FadeOthers others) {
    refreshPose();
    if (!s.playing) {
        s.time = 0.0f;
        s.weight = 0.0f;
        s.playing = true;
    }
    s.holdAtEnd = false;
    s.target = 1.0f;
    s.fadeRate = 1.0f / fadeTime;
    for (ClipState& o : clips_) {
        if (&o == &s || !o.playing || (others == FadeOthers::SameLayer && o.layer != s.layer)) continue;
        o.target = 0.0f;
        o.fadeRate = 1.0f / fadeTime;
    }
}

void ClipPlayer::crossFade(std::string_view name, float fadeTime, FadeOthers others) {
    if (fadeTime <= 0.0f) {
        // play clears only the clip's own layer, so the other layers are stopped here. An unknown
        // name stops nothing.
        if (others == FadeOthers::AllLayers && state(name))
            for (ClipState& o : clips_)
                if (o.playing && o.clip->name != name) stop(o.clip->name);
        play(name);
        return;
    }
    if (ClipState* s = state(name)) startFade(*s, fadeTime, others);
}

void ClipPlayer::crossFadeQueued(std::string_view name, float fadeTime) {
    const ClipState* s = state(name);
    if (!s) return;
    const int layer = s->layer;
    // If a fade already waits on this layer, the new one lines up behind it even when nothing is
    // current, which keeps the order of the calls.
    bool waiting = std::any_of(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.layer == layer; });
    if (!waiting && !current(layer)) {
        crossFade(name, fadeTime);
        return;
    }
    queue_.push_back({std::string(name), fadeTime, layer});
}

void ClipPlayer::runQueue(int layer) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.layer == layer; });
    if (it == queue_.end()) return;
    ClipState* cur = current(layer);
    // A looping clip reports its end on each round, so a queued fade takes over at the end of the
    // round, not in the middle.
    if (cur && !cur->justEnded) return;
    // Copied out, because erasing invalidates the iterator.
    Queued next = *it;
    queue_.erase(it);
    if (cur && cur->justEnded && cur->wrap == WrapMode::Once) {
        // It fades out from its last pose instead of snapping to rest.
        cur->holdAtEnd = true;
        cur->time = cur->clip->length;
    }
    crossFade(next.name, next.fadeTime);
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->playing;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const ClipState& s) { return s.playing; });
}

float ClipPlayer::weight(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->playing ? s->weight : 0.0f;
}

float ClipPlayer::time(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->playing ? s->time : 0.0f;
}

void ClipPlayer::setTime(std::string_view name, float seconds) {
    if (ClipState* s = state(name)) {
        refreshPose();
        s->time = std::max(seconds, 0.0f);
        s->holdAtEnd = false;
    }
}

void ClipPlayer::advance(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    for (ClipState& s : clips_) {
        // Holds for one advance only: set below, then read by runQueue and the weight pass.
        s.justEnded = false;
        // A clip held on its last pose stands still while the weight pass fades it out.
        if (!s.playing || s.holdAtEnd) continue;
        const float len = s.clip->length;
        const float before = s.time;
        s.time += dt * s.speed;
        switch (s.wrap) {
            case WrapMode::Loop:
                if (len > 0.0f && s.time >= len) {
                    // Keeps the overshoot, so loops do not drift: a 1 second clip at 0.9 moved by
                    // 0.3 lands on 0.2. It also copes with a step longer than several rounds.
                    s.time = std::fmod(s.time, len);
                    s.justEnded = true;
                } else if (len <= 0.0f) {
                    s.time = 0.0f;
                }
                break;
            case WrapMode::Once:
                if (s.time >= len) {
                    s.time = len;
                    s.justEnded = true;
                }
                break;
            case WrapMode::Clamp:
                if (s.time >= len) {
                    s.time = len;
                    // The clip stays at its end and keeps playing, so the end is reported only on
                    // the step that reaches it.
                    s.justEnded = before < len;
                }
                break;
        }
    }

    // Queued fades start as the current clip of their layer ends (or when nothing plays there);
    // a layer takes at most one queued fade per advance.
    if (!queue_.empty()) {
        // The layers are listed first because runQueue erases from queue_, which must not happen
        // while looping over it.
        std::vector<int> layers;
        for (const Queued& q : queue_)
            if (std::find(layers.begin(), layers.end(), q.layer) == layers.end()) layers.push_back(q.layer);
        for (int layer : layers) runQueue(layer);
    }

    // Weights move after the queue has run, so a fade started there takes its first step in this
    // same advance.
    for (ClipState& s : clips_) {
        if (!s.playing) continue;
        if (s.justEnded && s.wrap == WrapMode::Once) {
            if (s.target <= 0.0f && s.fadeRate > 0.0f) {
                s.holdAtEnd = true;  // finish fading out on the last pose
            } else {
                // A Once clip that ends without fading out stops here, even if it was still fading
                // in, and drops out of the pose.
                stopState(s);
                continue;
            }
        }
        if (s.fadeRate > 0.0f) {
            const float step = s.fadeRate * dt;
            // Lands exactly on the target when the step would reach or pass it. A fade down to 0
            // then stops and rewinds the clip.
            if (std::fabs(s.target - s.weight) <= step) {
                s.weight = s.target;
                s.fadeRate = 0.0f;
                if (s.target <= 0.0f) stopState(s);
            } else {
                s.weight += s.target > s.weight ? step : -step;
            }
        }
    }
    // Posed when first read: a zombie nobody draws (off screen, or a headless run) samples no
    // clip at all, and one that is drawn gets the same pose as if it had been posed here.
    poseStale_ = true;
}

const std::vector<PosedPart>& ClipPlayer::pose() const {
    refreshPose();
    return pose_;
}

void ClipPlayer::refreshPose() const {
    if (poseStale_) computePose();
}

void ClipPlayer::computePose() const {
    poseStale_ = false;
    const std::size_t n = pose_.size();
    // Starts from the default pose, so a part that no playing clip moves goes back to rest.
    for (PosedPart& p : pose_) p.pose = {};
    // These buffers are members, so their storage is reused from one pose to the next.
    layerSum_.resize(n);
    layerWeight_.resize(n);

    // Layers are few (usually one); walk them in rising order without sorting anything.
    int layer = std::numeric_limits<int>::min();
    for (;;) {
        int nextLayer = std::numeric_limits<int>::max();
        bool found = false;
        // Finds the lowest active layer above the last one done: clips on layers 5, 0 and 2 are
        // visited as 0, 2, 5.
        for (const ClipState& s : clips_)
            if (s.playing && s.weight > 0.0f && s.layer > layer && s.layer <= nextLayer) {
                nextLayer = s.layer;
                found = true;
            }
        if (!found) break;
        layer = nextLayer;

        std::fill(layerWeight_.begin(), layerWeight_.end(), 0.0f);
        for (PosedPart& p : layerSum_) p.pose = {};
        for (std::size_t c = 0; c < clips_.size(); ++c) {
            const ClipState& s = clips_[c];
            if (!s.playing || s.weight <= 0.0f || s.layer != layer) continue;
            const std::vector<int>& slots = slots_[c];
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const PartPose p = s.clip->sample(i, s.time);
                const auto slot = static_cast<std::size_t>(slots[i]);
                // Sums are kept per part, so a clip without a track for a part adds no weight
                // there and lower layers show through.
                layerSum_[slot].pose.rotation += s.weight * p.rotation;
                layerSum_[slot].pose.offset += s.weight * p.offset;
                layerWeight_[slot] += s.weight;
            }
        }
        // A layer's weight short of 1 leaves that share to the layers below (or the rest pose).
        for (std::size_t k = 0; k < n; ++k) {
            const float w = layerWeight_[k];
            if (w <= 0.0f) continue;
            PartPose& out = pose_[k].pose;
            // Weights adding up to 1 or more are averaged and cover the layers below: rotations 30
            // at weight 1 and 60 at weight 0.5 sum to 60, and 60 / 1.5 = 40.
            if (w >= 1.0f) {
                out.rotation = layerSum_[k].pose.rotation / w;
                out.offset = layerSum_[k].pose.offset / w;
            } else {
                // The sum already carries its weight, so only the lower result is scaled: 40 below
                // and 80 at weight 0.25 give 40 * 0.75 + 20 = 50.
                out.rotation = out.rotation * (1.0f - w) + layerSum_[k].pose.rotation;
                out.offset = out.offset * (1.0f - w) + layerSum_[k].pose.offset;
            }
        }
    }
}

const PartPose* ClipPlayer::partPose(std::string_view part) const {
    refreshPose();
    // A part named by an added clip is found even when nothing plays, and then has the rest pose.
    // The pointer leads into pose_, so adding a clip with new parts may invalidate it.
    for (const PosedPart& p : pose_)
        if (p.part == part) return &p.pose;
    return nullptr;
}

}  // namespace zf
