#include "platform/kits/proximity_prompts.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/gui/text_label.h"
#include "platform/input/input.h"

namespace zf {

void ProximityPrompts::describe(ClassBuilder<ProximityPrompts>& b) {
    b.field("body", &ProximityPrompts::body)
        .field("label", &ProximityPrompts::label)
        .field("panel", &ProximityPrompts::panel)
        .field("classes", &ProximityPrompts::classes)
        .field("keyTexts", &ProximityPrompts::keyTexts)
        .field("padTexts", &ProximityPrompts::padTexts)
        .field("touchTexts", &ProximityPrompts::touchTexts)
        .field("radius", &ProximityPrompts::radius);
}

void ProximityPrompts::find() {
    things_.clear();
    for (SceneObject* o : scene().objects())
        for (const auto& c : o->components()) {
            const auto it = std::find(classes.begin(), classes.end(), c->classInfo().name);
            if (it != classes.end()) things_.push_back({c.get(), static_cast<std::size_t>(it - classes.begin())});
        }
    nextFind_ = clock().time() + 1.0;
}

void ProximityPrompts::beforeFirstFrame() { find(); }

const std::string& ProximityPrompts::textFor(std::size_t kind) const {
    static const std::string kNone;
    const Input* input = engine().find<Input>();
    const bool touch = input && input->touchControlsWanted();
    const bool pad = input && input->lastDevice() == InputDevice::Gamepad;
    const std::vector<std::string>& list = touch ? touchTexts : pad ? padTexts : keyTexts;
    if (kind < list.size()) return list[kind];
    return kind < keyTexts.size() ? keyTexts[kind] : kNone;
}

void ProximityPrompts::everyFrame() {
    if (clock().time() >= nextFind_) find();
    const SceneObject& me = body ? *body : object();
    const Vec2 at(me.position().x, me.position().z);
    const Thing* nearest = nullptr;
    float best = radius;
    for (const Thing& t : things_) {
        const Component* c = t.component.get();
        if (!c || !c->isLive()) continue;
        const Vec3 p = c->object().position();
        const float d = glm::length(Vec2(p.x, p.z) - at);
        if (d <= best) {
            best = d;
            nearest = &t;
        }
    }
    shown_ = nearest ? textFor(nearest->kind) : std::string();
    if (label) {
        label->setText(shown_);
        label->object().setActive(!shown_.empty());
    }
    if (panel) panel->setActive(!shown_.empty());
}

}  // namespace zf
