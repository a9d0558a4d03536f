#include "platform/device/background_scene_loader.h"

namespace zf {

void BackgroundSceneLoader::install(Engine& engine) {
    engine.provide<BackgroundSceneLoader>(*this);
    engine.addObserver(*this);
}

void BackgroundSceneLoader::frameEnd(Engine& engine) {
    if (!pending_) return;
    const int index = *pending_;
    pending_.reset();
    // The scene source builds the whole scene before the engine swaps it in: the old scene
    // runs until then, and is kept when the build fails. Handed to the engine as a requested load,
    // which runs right after this frame's observers and logs a failure once; a load the game asked
    // for in this frame wins, as it would have replaced this one anyway.
    if (!engine.pendingLoad()) engine.requestLoad(index);
}

// A load asked for by a scene that has gone meanwhile is dropped with it.
void BackgroundSceneLoader::sceneChanged(Engine&) { pending_.reset(); }

}  // namespace zf
