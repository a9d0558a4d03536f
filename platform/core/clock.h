#pragma once

namespace zf {

enum class ClockKind { Game, Real };

// The one clock every component reads. Frame time is the scaled time since the last frame, or
// the fixed step while a physics step runs.
class Clock {
public:
    // Seconds covered by this frame (game time), or the fixed step inside a physics step.
    float frameTime() const { return inPhysicsStep_ ? fixedStep_ : frameTime_; }
    // This frame's time before scaling.
    float unscaledFrameTime() const { return realFrameTime_; }
    float fixedStep() const { return fixedStep_; }
    // Game clock: scaled seconds since the program started.
    double time() const { return time_; }
    // Scaled seconds since the current scene loaded.
    double levelTime() const { return time_ - levelStart_; }
    // Unscaled seconds since the program started.
    double realTime() const { return realTime_; }
    // Frame time smoothed over recent frames.
    float smoothedFrameTime() const { return smoothed_; }
    float timeScale() const { return timeScale_; }
    // Negative scales are treated as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    long long frameCount() const { return frames_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    double now(ClockKind kind) const { return kind == ClockKind::Game ? time_ : realTime_; }

    // --- the frame loop only -----------------------------------------------------------------
    void setFixedStep(float step) { fixedStep_ = step; }
    // `gameRuns` false: a frame of real time only (the game is covered); game time stands still.
    void beginFrame(float realSeconds, bool gameRuns = true);
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }
    void markLevelStart() { levelStart_ = time_; }

private:
    float fixedStep_ = 0.02f;
    float frameTime_ = 0.0f;
    float realFrameTime_ = 0.0f;
    float smoothed_ = 1.0f / 60.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double levelStart_ = 0.0;
    long long frames_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace zf
