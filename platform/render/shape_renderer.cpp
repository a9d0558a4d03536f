/*
 * Registers the component's fields under their names and, once it is created, logs values that
 * cannot be used as given. The checks change nothing: the fields keep what they hold, and kind()
 * applies its box fallback on each call.
 */
#include "platform/render/shape_renderer.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/material_table.h"

namespace zf {

void ShapeRenderer::describe(ClassBuilder<ShapeRenderer>& b) {
    b.field("shape", &ShapeRenderer::shape)
        .field("size", &ShapeRenderer::size)
        .field("color", &ShapeRenderer::color)
        .field("offset", &ShapeRenderer::offset)
        .field("material", &ShapeRenderer::material);
}

void ShapeRenderer::onCreated() {
    const std::string where = "ShapeRenderer on " + object().name() + ": ";
    if (!shapeKindFromName(shape))
        log::error(where + "shape \"" + shape + "\" is not one of box, sphere, capsule, cylinder, plane; drawing a box");
    // Empty means plain colour, so it is neither looked up nor reported.
    if (!material.empty() && !materialLook(material))
        log::error(where + "material \"" + material + "\" is not a known surface; drawing plain colour");
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        log::error(where + "size has a negative side; drawing its absolute value");
}

}  // namespace zf
