// The scene and template loader on any bytes. The input is a scene file, optionally followed by a NUL
// byte and the text of template "t" (so placements and {"template": "t"} fields reach a second file).
// A SceneLoadError is the expected answer to bad input; anything else (a crash, a sanitizer report,
// another exception, a hang) is a fault.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/anim_classes.h"
#include "platform/audio/audio_classes.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/gui/gui_classes.h"
#include "platform/physics/physics_classes.h"
#include "platform/scenes/scene_load_error.h"
#include "platform/scenes/scene_loader.h"
#include "tests/platform/scenes/scene_test_classes.h"

namespace {

zf::Engine& engine() {
    static zf::Engine* e = [] {
        auto* made = new zf::Engine();
        zf::scenetest::registerSceneTestClasses(made->registry());
        zf::registerAudioClasses(made->registry());
        zf::registerAnimClasses(made->registry());
        zf::registerPhysicsClasses(made->registry());
        zf::registerGuiClasses(made->registry());
        return made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view sceneText = input.substr(0, split);
    const std::string templateText = split == std::string_view::npos ? std::string() : std::string(input.substr(split + 1));

    zf::SceneLoader loader(
        engine(),
        [&](const std::string& name) -> std::optional<zf::SceneFile> {
            if (name != "t" || split == std::string_view::npos) return std::nullopt;
            return zf::SceneFile::parse("templates/t.json", templateText);
        },
        [](std::string_view name) -> zf::AudioClipPtr {
            static const zf::AudioClipPtr shot = zf::AudioClip::silent("shot", 0.2f);
            return name == "shot" ? shot : nullptr;
        });
    try {
        std::unique_ptr<zf::Scene> scene = loader.loadText(sceneText, "fuzz.json", 2);
        engine().setScene(std::move(scene));
        engine().frame(1.0f / 60.0f);
        engine().setScene(nullptr);
    } catch (const zf::SceneLoadError&) {
    }
    return 0;
}
