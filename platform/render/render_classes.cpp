/*
 * Adds the render component types, atmosphere and particle emitter included, to the registry
 * passed in; nothing is kept here, so each registry needs its own call.
 */
#include "platform/render/render_classes.h"

#include "platform/core/registry.h"
#include "platform/render/atmosphere.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/shape_renderer.h"

namespace zf {

void registerRenderClasses(Registry& registry) {
    registry.add<Atmosphere>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<ShapeRenderer>();
    registry.add<ParticleEmitter>();
}

}  // namespace zf
