#include "game/flow/loading.h"

#include <cmath>
#include <cstdio>

#include "game/flow/select_level.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/device/background_scene_loader.h"

namespace game {
namespace {

// An angle as rotations report it: in [0, 360), never "-0.0", and 359.96 shown as 0.0.
double reported(float degrees) {
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0.0) d += 360.0;
    if (d >= 359.95 || d < 0.05) d = 0.0;
    return d;
}

// Euler angles as the debug line shows them: "(x, y, z)" with one decimal.
std::string eulerText(zf::Vec3 e) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", reported(e.x), reported(e.y), reported(e.z));
    return buf;
}

}  // namespace

void Loading::describe(zf::ClassBuilder<Loading>& b) {
    b.field("selectlevelindex", &Loading::selectlevelindex).field("img", &Loading::img);
}

void Loading::beforeFirstFrame() { startRoutine(loadAfterWait()); }

zf::Routine Loading::loadAfterWait() {
    co_await zf::waitSeconds(kWaitSeconds);
    // Read now, not when the level was chosen: a later choice during the wait wins.
    const SelectLevel* select = selectlevelindex.get();
    if (!select) co_return;
    if (auto* loader = engine().find<zf::BackgroundSceneLoader>())
        loader->load(select->indexLevelLoad);
    else
        engine().requestLoad(select->indexLevelLoad);
}

void Loading::everyFrame() {
    rotationEuler += zf::Vec3(0.0f, 0.0f, 1.0f) * kDegreesPerSecond * clock().frameTime();
    if (img) img->setRotation(zf::quatFromEuler(rotationEuler));
    zf::log::debug(eulerText(object().eulerAngles()));
}

}  // namespace game
