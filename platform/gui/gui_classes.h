#pragma once

namespace zf {

class Registry;

// Canvas, TextLabel, Image, Button, MinimapItem.
void registerGuiClasses(Registry& registry);

}  // namespace zf
