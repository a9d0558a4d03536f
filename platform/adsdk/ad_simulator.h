#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_network.h"
#include "platform/adsdk/fill_profile.h"
#include "platform/core/engine.h"
#include "platform/device/random_source.h"

namespace zf::adsdk {

class KorvoAds;
class AudienceNetwork;
class Chartboost;
class AppLovin;
class AdColony;
class SimKorvo;
class SimAudience;
class SimChartboost;
class SimAppLovin;
class SimAdColony;
class AdScreenView;

// A banner on the screen: whose, and where ("top", "bottom", or "custom" at `y` pixels from the
// top at 720 lines).
struct BannerState {
    AdNetwork network;
    std::string position;
    float y = 0.0f;
    bool centred = false;
};

// The five ad networks on this machine: each behind the interface its real SDK would have, all
// driven by one fill profile. Everything happens on the game thread: requests are answered by
// events queued here and delivered when the next frame begins, before its steps. A full-screen
// ad is a test-ad screen over the game, closed by its close button, Escape or the gamepad's
// Back (on release), or after the profile's time in headless runs.
class AdSimulator : public FrameObserver {
public:
    // `seed` seeds the networks' own draws (fill chances), apart from the game's random source so
    // that ads do not change what the game draws.
    explicit AdSimulator(FillProfile profile = FillProfile::none(), std::uint64_t seed = 1);
    ~AdSimulator() override;
    AdSimulator(const AdSimulator&) = delete;
    AdSimulator& operator=(const AdSimulator&) = delete;

    // Provides itself and the five networks to the engine and joins its frames; install after
    // the input and GUI services, so a press on the close button is seen in the same frame.
    // The simulator must outlive the engine's scenes (their components hold its ad objects),
    // or leave the engine first with uninstall().
    void install(Engine& engine);
    void uninstall();
    const FillProfile& profile() const { return profile_; }
    void setProfile(FillProfile profile) { profile_ = std::move(profile); }
    void reseed(std::uint64_t seed) { random_.reseed(seed); }
    // Headless runs: full-screen ads close themselves after the profile's close_after.
    void setAutoClose(bool on) { autoClose_ = on; }

    KorvoAds& korvo();
    AudienceNetwork& audience();
    Chartboost& chartboost();
    AppLovin& appLovin();
    AdColony& adColony();

    // --- what the player sees ---------------------------------------------------------------
    // Every full-screen ad that appeared, in order.
    const std::vector<ShowRecord>& shows() const { return shows_; }
    // The full-screen ad on the screen now.
    std::optional<ShowRecord> onScreen() const;
    // Every banner on the screen now, Korvo Ads first, then Audience Network, then AppLovin.
    std::vector<BannerState> banners() const;
    // The player closes the full-screen ad (nothing when there is none).
    void closeFullScreen();

    // --- for the networks -------------------------------------------------------------------
    double now() const;
    // What a network answers a request for an ad of `placement` made now: the profile's fill,
    // its chance drawn from the seeded random source (so a seeded run repeats), and ready no
    // sooner than the placement's cap after its last show.
    PlacementFill request(AdNetwork network, std::string_view placement);
    // Runs `work` between frames once `seconds` of real time have passed (0: the next turn).
    void after(double seconds, std::function<void()> work);
    // Runs `work` 1 + the network's repeat count times, the next turn.
    void deliver(AdNetwork network, const std::function<void()>& work);
    // Puts a full-screen ad on the screen; `closed` runs when it goes. False (and nothing is
    // shown) while another one is up.
    bool openFullScreen(ShowRecord record, std::function<void()> closed);
    bool fullScreenBusy() const { return screen_.has_value(); }
    Engine* engine() const { return engine_; }

    // --- frame observer ---------------------------------------------------------------------
    void frameBegin(Engine& engine) override;
    void guiPassBegin(Engine& engine, GuiPhase phase) override;
    void guiPassEnd(Engine& engine, GuiPhase phase) override;

private:
    struct Task {
        double due;
        long long seq;
        std::function<void()> work;
    };
    struct FullScreen {
        ShowRecord record;
        std::function<void()> closed;
        double openedAt;
        bool cursorWasLocked = false;
    };

    void runDue();

    FillProfile profile_;
    RandomSource random_;
    Engine* engine_ = nullptr;
    bool autoClose_ = false;
    double now_ = 0.0;
    long long seq_ = 0;
    std::vector<Task> tasks_;
    std::vector<ShowRecord> shows_;
    // When each network's placement was last shown (real time).
    std::map<std::pair<AdNetwork, std::string>, double, std::less<>> lastShown_;
    std::optional<FullScreen> screen_;
    std::unique_ptr<SimKorvo> korvo_;
    std::unique_ptr<SimAudience> audience_;
    std::unique_ptr<SimChartboost> chartboost_;
    std::unique_ptr<SimAppLovin> appLovin_;
    std::unique_ptr<SimAdColony> adColony_;
    std::unique_ptr<AdScreenView> view_;
};

}  // namespace zf::adsdk
