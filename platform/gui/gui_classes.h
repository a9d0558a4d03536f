#pragma once

namespace zf {

class Registry;

// Canvas, TextLabel, Image, Button.
void registerGuiClasses(Registry& registry);

}  // namespace zf
