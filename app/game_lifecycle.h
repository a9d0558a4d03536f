#pragma once
#include "platform/device/app_lifecycle.h"

namespace app {

class GameRuntime;

// The game's answer to losing and regaining the screen, on a desktop window and on a phone alike.
// Losing focus or going to the background suspends the game: the level's pause dialog opens (so
// play does not resume under the player's thumb) and the sound goes silent. Going to the
// background, or being ended, saves the store first, because a hidden app can be killed without
// another event. The sound comes back once the player is back and the level plays again (its
// pause dialog closed); outside a level, as soon as the player is back.
//
// A full-screen ad is not a way out of the game: while it covers the game, the game stands still
// (game time, physics and every component wait, as a phone's game does under an ad) and is
// silent; when it goes, play goes on where it was, with no pause dialog.
class GameLifecycle : public zf::AppLifecycle {
public:
    // `volume` is the player's own volume setting, applied at once.
    GameLifecycle(GameRuntime& runtime, float volume = 1.0f);
    // Leaves the game uncovered, also when the run ends under an ad.
    ~GameLifecycle() override;
    GameLifecycle(const GameLifecycle&) = delete;
    GameLifecycle& operator=(const GameLifecycle&) = delete;

    void handle(zf::AppEvent event) override;
    // Once a frame, before it: whether a full-screen ad is up.
    void fullScreenAd(bool up);
    // Once a frame: gives the sound back when the player is back and no level stands paused.
    void settle();
    // The player's volume; it takes effect at once unless the sound is off.
    void setVolume(float volume);

    // True from a focus loss or background event until focus or the foreground comes back.
    bool suspended() const { return away_; }
    // True while the sound is off, for being away or under an ad.
    bool muted() const { return awayMuted_ || adUp_; }

private:
    void suspend();
    void applyGain();

    GameRuntime& runtime_;
    float volume_;
    bool away_ = false;
    // Off since going away, until the player is back and plays again.
    bool awayMuted_ = false;
    bool adUp_ = false;
};

}  // namespace app
