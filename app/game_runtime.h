#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/adsdk/ad_simulator.h"
#include "platform/anim/animation_library.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "game/flow/game_settings.h"
#include "platform/device/address_opener.h"
#include "platform/device/background_scene_loader.h"
#include "platform/device/busy_spinner.h"
#include "platform/device/random_source.h"
#include "platform/device/share_sheet.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences_store.h"
#include "platform/scenes/file_scene_source.h"

namespace zf {
class SilentAudioBackend;
}

namespace app {

struct RuntimeSettings {
    std::filesystem::path contentDir;
    // The preferences store file; none keeps the store in memory.
    std::optional<std::filesystem::path> storeFile;
    unsigned long long seed = 1;
    zf::Vec2 screen{1280.0f, 720.0f};
    // Silent audio for headless runs and tests; otherwise OpenAL (silent when no device opens).
    bool silentAudio = true;
    // What the simulated ad networks fill; full-screen ads close themselves when autoCloseAds.
    zf::adsdk::FillProfile ads = zf::adsdk::FillProfile::none();
    bool autoCloseAds = true;
};

// Everything a running game needs, wired together: the engine, its services (store, input, GUI,
// audio, clips and animations, share sheet, random source), every component class, and the
// scene files. Used by the executable and by the tests, so both run the same game.
class GameRuntime {
public:
    // Throws std::runtime_error when the content is unusable (no build table, no readable
    // game settings file, an animation, sound, skin or texture file that cannot be used).
    explicit GameRuntime(RuntimeSettings settings);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    zf::Engine& engine() { return *engine_; }
    zf::PreferencesStore& prefs() { return prefs_; }
    zf::Input& input() { return input_; }
    zf::Gui& gui() { return gui_; }
    zf::AudioSystem& audio() { return *audio_; }
    // The silent backend when audio is silent, else null.
    zf::SilentAudioBackend* silentAudio() const { return silent_; }
    zf::ShareSheet& shareSheet() { return share_; }
    zf::AddressOpener& addressOpener() { return opener_; }
    zf::BusySpinner& busySpinner() { return spinner_; }
    const game::GameSettings& gameSettings() const { return gameSettings_; }
    zf::RandomSource& random() { return random_; }
    zf::adsdk::AdSimulator& ads() { return ads_; }
    zf::FileSceneSource& scenes() { return *scenes_; }
    const RuntimeSettings& settings() const { return settings_; }

    // The build index of "N" or a scene name, or nullopt.
    std::optional<int> sceneIndex(const std::string& indexOrName) const;
    // Loads now; false (the reason in engine().lastLoadError()) when the scene cannot be built.
    bool loadScene(int buildIndex);

private:
    RuntimeSettings settings_;
    zf::PreferencesStore prefs_;
    zf::Input input_;
    zf::Gui gui_;
    zf::AudioClipLibrary clips_;
    zf::AnimationLibrary anims_;
    zf::ShareSheet share_;
    zf::AddressOpener opener_;
    zf::BusySpinner spinner_;
    zf::BackgroundSceneLoader backgroundLoader_;
    game::GameSettings gameSettings_;
    zf::RandomSource random_;
    zf::adsdk::AdSimulator ads_;
    zf::SilentAudioBackend* silent_ = nullptr;
    std::unique_ptr<zf::AudioSystem> audio_;
    std::unique_ptr<zf::FileSceneSource> scenes_;
    // Last, so that it goes first: scenes must not outlive the services they use.
    std::unique_ptr<zf::Engine> engine_;
};

}  // namespace app
