/*
 * Appends the minimap's discs to an overlay list: the face first, then the markers, then the
 * player, so that later ones lie on top. World offsets from the player are projected onto the
 * view's flattened forward and right directions and scaled from metres to pixels.
 */
#include "platform/render/minimap_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/gui/minimap_item.h"

namespace zf {
namespace {

// A disc is a square panel whose corner radius is half its side.
OverlayItem disc(Vec2 centre, float radius, Vec4 color, float border = 0.0f, Vec4 borderColor = Vec4(0.0f)) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Panel;
    item.rect = {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
    item.color = color;
    item.cornerRadius = radius;
    item.borderWidth = border;
    item.borderColor = borderColor;
    return item;
}

}  // namespace

void addMinimap(std::vector<OverlayItem>& out, Vec4 rect, Vec4 tint, const Scene& scene, const CameraView& view) {
    const float radius = std::min(rect.z, rect.w) * 0.5f;
    if (radius <= 2.0f) return;
    const Vec2 centre{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    const float line = std::max(1.0f, radius * 0.02f);
    const Vec3 ring = glm::mix(Vec3(tint), Vec3(1.0f), 0.35f);
    out.push_back(disc(centre, radius, Vec4(Vec3(tint) * 0.35f, std::max(tint.w, 0.75f)), line * 1.5f, Vec4(ring, 0.9f)));
    out.push_back(disc(centre, radius * 0.5f, Vec4(0.0f), line, Vec4(ring, 0.35f)));

    const SceneObject* player = scene.findWithTag("Player");
    const Vec3 at = player ? player->position() : view.position;
    Vec3 f{view.forward.x, 0.0f, view.forward.z};
    // Looking straight up or down leaves no horizontal direction to normalise, so +Z stands in.
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 right{f.z, 0.0f, -f.x};
    const float perMetre = radius / kMinimapRange;
    const float dot = std::max(2.5f, radius * 0.055f);
    for (const MinimapItem* m : scene.findAllComponents<MinimapItem>()) {
        if (!m->isLive() || !m->markerShown()) continue;
        const Vec3 d = m->object().position() - at;
        // Screen y grows downward, hence the minus: with radius 100 a metre is 2 pixels, so a
        // marker 10 metres ahead lies 20 pixels above the centre.
        const Vec2 p{glm::dot(d, right) * perMetre, -glm::dot(d, f) * perMetre};
        // Keeps a marker's own radius free at the rim so that no dot pokes past the face.
        if (glm::length(p) > radius - dot) continue;
        out.push_back(disc(centre + p, dot, m->color, 1.0f, Vec4(0.0f, 0.0f, 0.0f, 0.6f)));
    }
    // The player, and a tick showing which way is ahead.
    out.push_back(disc(centre + Vec2(0.0f, -dot * 2.2f), dot * 0.55f, Vec4(1.0f, 1.0f, 1.0f, 0.7f)));
    out.push_back(disc(centre, dot * 1.2f, Vec4(1.0f), 1.0f, Vec4(0.0f, 0.0f, 0.0f, 0.7f)));
}

}  // namespace zf
