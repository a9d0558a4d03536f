#pragma once
#include <string>
#include <string_view>

#include "game/arena/zombie_ctrl.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/core/scene.h"
#include "platform/scenes/scene_loader.h"
#include "tests/support/game/game_harness.h"

namespace game::test {

// One physics step per frame, so a test can count the zombie's steps.
inline constexpr float kStep = 0.02f;

// Makes a scene from JSON text with the real templates, sounds and state machines, and makes it
// current; fails the test (and returns null) when the text does not load.
inline zf::Scene* loadArena(zf::test::GameHarness& h, std::string_view objectsJson) {
    auto* clips = h.engine().find<zf::AudioClipLibrary>();
    zf::SceneLoader loader(h.engine(), zf::SceneLoader::templatesIn(std::string(ZF_CONTENT_DIR) + "/templates"),
                           [clips](std::string_view name) { return clips->find(name); });
    try {
        h.engine().setScene(loader.loadText("{\"name\": \"arena\", \"objects\": " + std::string(objectsJson) + "}",
                                            "test arena", 7));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return nullptr;
    }
    return h.engine().scene();
}

// The real zombie template `distance` units in front of a player at the origin, released by
// the spawn point "Point" and held in place (no root motion), so that a test sets distances
// itself. Null (and a failed test) when the scene does not load.
inline ZombieCtrl* arenaZombieAt(zf::test::GameHarness& h, float distance) {
    const std::string z = std::to_string(distance);
    if (!loadArena(h, R"([
            {"id": "Player", "tag": "Player"},
            {"id": "Point", "components": [{"type": "ZombieBirthPointCtrl", "fields": {"myZombieIsDead": false}}]},
            {"id": "z", "template": "arena_zombie", "position": [0, 0, )" + z + R"(],
             "overrides": {"zombie": {"AnimationStateMachine": {"applyRootMotion": false},
                                 "ZombieCtrl": {"createPoint": {"ref": "Point"}}}}}
        ])"))
        return nullptr;
    return h.scene().findComponent<ZombieCtrl>();
}

}  // namespace game::test
