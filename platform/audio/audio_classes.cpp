/*
 * Adds the audio component class to the registry it is given.
 */
#include "platform/audio/audio_classes.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace zf {

void registerAudioClasses(Registry& registry) { registry.add<AudioSource>(); }

}  // namespace zf
