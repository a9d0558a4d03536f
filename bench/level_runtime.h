#pragma once
// The game with one of its levels loaded, as a headless run starts it: shared by the programs here
// that play levels.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/game_runtime.h"
#include "game/game_classes.h"

namespace bench {

// Level `level` (1 to 5) loaded from the content folder, after the class-wide state an earlier
// run left is reset. A level that does not load ends the program with its error (status 2).
inline std::unique_ptr<app::GameRuntime> loadLevel(int level) {
    game::resetClassWideState();
    app::RuntimeSettings settings;
    settings.contentDir = ZF_CONTENT_DIR;
    auto runtime = std::make_unique<app::GameRuntime>(settings);
    if (!runtime->loadScene(level + 1)) {
        std::fprintf(stderr, "level%d: %s\n", level, runtime->engine().lastLoadError().c_str());
        std::exit(2);
    }
    return runtime;
}

}  // namespace bench
