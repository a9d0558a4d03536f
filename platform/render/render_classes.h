#pragma once

namespace zf {

class Registry;

// Adds the renderer's component classes (Camera, Light, ShapeRenderer); they need no window,
// so headless runs load the same scenes.
void registerRenderClasses(Registry& registry);

}  // namespace zf
