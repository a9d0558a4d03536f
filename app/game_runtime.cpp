/*
 * Builds a running game from its settings. The content folders are read first, then come the audio
 * backend, the scene source and the engine, which is given the component classes and the shared
 * services. The constructor loads no scene itself; loadScene does that once everything is in
 * place. On the way out the engine goes first, because its scenes use those services.
 */
#include "app/game_runtime.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "ads/ads_classes.h"
#include "game/game_classes.h"
#include "platform/anim/anim_classes.h"
#include "platform/audio/audio_classes.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/gui/gui_classes.h"
#include "platform/render/render_classes.h"
#include "platform/kits/kits_classes.h"
#include "platform/physics/physics_classes.h"

namespace app {
namespace {

zf::PreferencesStore openStore(const std::optional<std::filesystem::path>& file) {
    return file ? zf::PreferencesStore(*file) : zf::PreferencesStore();
}

}  // namespace

// Members are initialised in the order the class declares them, so settings_ comes first and the
// others must read settings_, not the parameter, which has been moved from by then.
GameRuntime::GameRuntime(RuntimeSettings settings)
    : settings_(std::move(settings)),
      prefs_(openStore(settings_.storeFile)),
      gui_(settings_.screen),
      clips_(zf::AudioClipLibrary::withBuiltinSounds()),
      random_(settings_.seed),
      ads_(settings_.ads, settings_.seed) {
    // A content file that cannot be used is bad data, as a broken scene is: the libraries log each
    // one by name as they meet it, and the run does not start. What stops it only counts them, so
    // no file is said twice.
    std::vector<std::string> broken = anims_.loadFolder(settings_.contentDir / "anims");
    // Only the sounds folder is tested for existence before loading, so content without one adds
    // nothing to the broken list here.
    if (std::filesystem::is_directory(settings_.contentDir / "sounds"))
        std::ranges::move(clips_.loadFolder(settings_.contentDir / "sounds"), std::back_inserter(broken));
    std::ranges::move(gui_.textures().loadFolder(settings_.contentDir / "textures"), std::back_inserter(broken));
    std::ranges::move(gui_.loadSkinFolder(settings_.contentDir / "skins"), std::back_inserter(broken));
    if (!broken.empty())
        throw std::runtime_error(settings_.contentDir.string() + ": " + std::to_string(broken.size()) +
                                 (broken.size() == 1 ? " content file cannot be used" : " content files cannot be used") +
                                 " (named above); nothing was run");
    gameSettings_ = game::GameSettings::readFile(settings_.contentDir / game::GameSettings::kFileName);

    std::unique_ptr<zf::AudioBackend> backend;
    if (settings_.silentAudio) {
        auto silent = std::make_unique<zf::SilentAudioBackend>();
        // The plain pointer is taken before the backend is moved into the audio system, which owns
        // it from then on; silent_ must not be deleted or used after audio_ is gone.
        silent_ = silent.get();
        backend = std::move(silent);
    } else {
        backend = zf::OpenAlAudioBackend::openOrSilent();
        // Opening a device can fall back to silence, so the cast finds out which backend came
        // back: null means a real one.
        silent_ = dynamic_cast<zf::SilentAudioBackend*>(backend.get());
    }
    audio_ = std::make_unique<zf::AudioSystem>(std::move(backend));

    scenes_ = std::make_unique<zf::FileSceneSource>(settings_.contentDir);
    engine_ = std::make_unique<zf::Engine>();
    zf::Engine& e = *engine_;
    zf::Registry& r = e.registry();
    zf::registerAudioClasses(r);
    zf::registerAnimClasses(r);
    zf::registerPhysicsClasses(r);
    zf::registerGuiClasses(r);
    zf::registerKitsClasses(r);
    zf::registerRenderClasses(r);
    ads::registerAdsClasses(r);
    game::registerGameClasses(r);

    e.provide(prefs_);
    e.provide(input_);
    e.provide(clips_);
    e.provide(anims_);
    e.provide(share_);
    e.provide(opener_);
    e.provide(gameSettings_);
    e.provide(random_);
    e.addObserver(input_);
    gui_.install(e, input_);
    // The click of a pressed button, heard where the player is.
    gui_.setPressFeedback([this] {
        // The scene is looked up at each press, not when the callback is set, since none is loaded
        // yet at this point and later loads replace it.
        if (zf::Scene* scene = engine_->scene())
            zf::AudioSystem::playClipAtPoint(*scene, clips_.find("click"), audio_->listenerPosition());
    });
    spinner_.install(e, gui_);
    backgroundLoader_.install(e);
    ads_.install(e);
    ads_.setAutoClose(settings_.autoCloseAds);
    audio_->install(e);
    e.setSceneSource(scenes_.get());
}

GameRuntime::~GameRuntime() { engine_.reset(); }

std::optional<int> GameRuntime::sceneIndex(const std::string& indexOrName) const {
    int index = 0;
    // The text counts as an index only if the whole of it is a number: "3" is build index 3, while
    // "3a" is looked up as a name. A number outside the scene list, such as "-1", gives nullopt
    // without trying it as a name.
    auto r = std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    if (r.ec == std::errc() && r.ptr == indexOrName.data() + indexOrName.size()) {
        if (index >= 0 && index < scenes_->sceneCount()) return index;
        return std::nullopt;
    }
    return scenes_->indexOf(indexOrName);
}

bool GameRuntime::loadScene(int buildIndex) { return engine_->loadScene(buildIndex); }

}  // namespace app
