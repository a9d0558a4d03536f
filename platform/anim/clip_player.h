#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/class_info.h"

namespace zf {

class AnimationLibrary;

// One part's blended pose in a ClipPlayer's output.
struct PosedPart {
    std::string part;
    PartPose pose;
};

// Plays animation clips on a model and blends them into one pose (part name -> rotation and
// offset) that a renderer shows. Clips come from a clip set in the AnimationLibrary service
// (field "clipSet", e.g. "zombie") or from addClip. Each clip has a layer: playing a clip stops
// the others of its layer; higher layers are laid over lower ones by their weight.
// Names of clips the player does not hold are ignored everywhere (no effect, no crash; queries
// answer false / 0).
class ClipPlayer : public ComponentOf<ClipPlayer> {
    // What every frame's look-ups and advance read comes first in the object, and each clip's
    // part of it is packed: a zombie asks after its clips several times a frame and advances
    // them all once more after every frame step, and a thousand zombies' clip states do not
    // stay in the cache in between.
    struct ClipState {
        const AnimationClip* clip = nullptr;  // kept alive by held_
        float speed = 1.0f;
        float time = 0.0f;
        float weight = 0.0f;
        float target = 0.0f;     // weight it is fading toward
        float fadeRate = 0.0f;   // weight per second; 0 when not fading
        int layer = 0;
        WrapMode wrap = WrapMode::Once;
        bool playing = false;
        bool holdAtEnd = false;  // a Once clip fading out after its end keeps its last pose
        bool justEnded = false;  // reached its end (or wrapped) in the current advance
    };
    struct Queued {
        std::string name;
        float fadeTime;
        int layer;
    };

    std::vector<ClipState> clips_;
    std::vector<Queued> queue_;
    // See pose_.
    mutable bool poseStale_ = false;

public:
    static constexpr const char* kClassName = "ClipPlayer";
    static void describe(ClassBuilder<ClipPlayer>& b);

    // --- fields (scene files) ----------------------------------------------------------------
    std::string clipSet;      // name of a clip set in the AnimationLibrary
    std::string playOnStart;  // clip started when the player becomes live ("" for none)

    // Loads the clip set named by `clipSet` from the engine's AnimationLibrary (an unknown set
    // logs one error and leaves the player empty).
    void onCreated() override;
    // Starts playOnStart, if set and not already playing.
    void onEnabled() override;
    // Advances by the frame time, after every component's frame step (so clips started in a
    // frame step are posed this frame).
    void afterEveryFrame() override;

    // --- clips -------------------------------------------------------------------------------
    // Adds every clip of a clip set from `library`; false (and nothing added) when unknown.
    bool useClipSet(const AnimationLibrary& library, std::string_view setName);
    // Adds a clip (sharing its keyframes), replacing one of the same name. Its wrap mode, speed
    // and layer start as the clip says and may be changed per player.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    void addClip(AnimationClip clip);
    // Whether the player holds a clip of that name.
    bool hasClip(std::string_view name) const;
    // The names of the clips it holds, in the order they were added.
    std::vector<std::string> clipNames() const;
    // The clip's length in seconds (at speed 1); 0 for an unknown name.
    float clipLength(std::string_view name) const;

    // Per-player settings of one clip; they take effect from the next advance.
    void setWrapMode(std::string_view name, WrapMode mode);
    void setLayer(std::string_view name, int layer);
    // Negative speeds are taken as 0.
    void setSpeed(std::string_view name, float speed);
    // The clip's wrap mode here (Once for an unknown name).
    WrapMode wrapMode(std::string_view name) const;

    // --- playing -----------------------------------------------------------------------------
    // Plays the clip at full weight at once and stops the others of its layer. A clip that was
    // not playing starts from its beginning; one that was keeps its time.
    void play(std::string_view name);
    // Stops the clip (its weight drops to 0 and its time goes back to the start).
    void stop(std::string_view name);
    // Stops every clip and drops every queued fade.
    void stopAll();
    // Which clips a cross-fade fades out: those of the clip's own layer, or every other one.
    enum class FadeOthers { SameLayer, AllLayers };
    // Fades the clip in over `fadeTime` seconds while the others of its layer (or of every
    // layer) fade out (and stop at 0). A fade time <= 0 plays it at once and stops them.
    void crossFade(std::string_view name, float fadeTime = 0.3f, FadeOthers others = FadeOthers::SameLayer);
    // As crossFade, but starting when the current clip of the layer ends (at once when nothing
    // of that layer plays). Queued fades of one layer run in order.
    void crossFadeQueued(std::string_view name, float fadeTime = 0.3f);
    // Puts a playing clip back to its start.
    void rewind(std::string_view name);

    // Playing, fading in or fading out (a Clamp clip holding its last pose counts).
    bool isPlaying(std::string_view name) const;
    // Any clip playing.
    bool isPlaying() const;
    // The clip's blend weight in [0, 1]; 0 when stopped or unknown.
    float weight(std::string_view name) const;
    // Seconds into the clip (wrapped when looping); 0 when stopped or unknown.
    float time(std::string_view name) const;
    // Moves the clip to `seconds` (negative taken as 0); the pose follows at the next advance.
    void setTime(std::string_view name, float seconds);

    // Moves every playing clip on by `seconds` (times its speed), runs fades and queued fades,
    // and leaves the pose to be recomputed when next read. The frame hook calls this with the
    // frame time.
    void advance(float seconds);

    // The blended pose of every part some held clip animates (at rest, all zero, when no
    // playing clip moves it). Updated by advance(); after play/stop it is the pose those leave.
    const std::vector<PosedPart>& pose() const;
    // One part's blended pose, or null when no held clip animates that part.
    const PartPose* partPose(std::string_view part) const;

private:
    ClipState* state(std::string_view name);
    const ClipState* state(std::string_view name) const;
    ClipState* current(int layer);
    void startFade(ClipState& s, float fadeTime, FadeOthers others = FadeOthers::SameLayer);
    void stopState(ClipState& s);
    void runQueue(int layer);
    void computePose() const;
    // Recomputes the pose only when a play/stop since the last computation left it stale.
    void refreshPose() const;
    void assignSlots(std::size_t clip);

    // Beside clips_, index for index: the clips themselves and, per clip, track index -> index
    // in pose_ (only posing reads these).
    std::vector<std::shared_ptr<const AnimationClip>> held_;
    std::vector<std::vector<int>> slots_;
    // The pose is a cache of the clip states: play/stop and advance only mark it stale (a
    // zombie's AI may call them several times a frame), the next reader recomputes it once. Calls
    // whose effect waits for the next advance (setTime, rewind, setLayer, fades, addClip) bring
    // a stale pose up to date first, so the pose never shows them early.
    mutable std::vector<PosedPart> pose_;
    mutable std::vector<PosedPart> layerSum_;  // scratch for computePose
    mutable std::vector<float> layerWeight_;   // scratch for computePose
    bool loaded_ = false;
};

}  // namespace zf
