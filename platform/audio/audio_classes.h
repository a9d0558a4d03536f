#pragma once

namespace zf {

class Registry;

// Registers the audio components (AudioSource) with the class table.
void registerAudioClasses(Registry& registry);

}  // namespace zf
