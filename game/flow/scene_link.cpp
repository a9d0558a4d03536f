/*
 * Passes the build index supplied by a button straight on as the engine's load request.
 */
#include "game/flow/scene_link.h"

#include "platform/core/engine.h"

namespace game {

void SceneLink::describe(zf::ClassBuilder<SceneLink>& b) { b.operation("LoadScene", &SceneLink::LoadScene); }

void SceneLink::LoadScene(int buildIndex) { engine().requestLoad(buildIndex); }

}  // namespace game
