/*
 * Shows the prompt for the nearest usable thing around the player. Class names are resolved once,
 * before the first frame; each frame then scans the scene's prompt targets, picks the closest of a
 * listed class and shows the text for that class and the input device in use. The position of a
 * class in `classes` also indexes the text lists.
 */
#include "platform/kits/proximity_prompts.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/gui/text_label.h"
#include "platform/input/input.h"
#include "platform/kits/prompt_targets.h"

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

void ProximityPrompts::beforeFirstFrame() {
    kinds_.clear();
    for (const std::string& name : classes) {
        const ClassInfo* info = engine().registry().findClass(name);
        if (!info) log::warning("ProximityPrompts on '" + object().name() + "': no component class '" + name + "' to prompt for");
        // An unknown name is stored as null to keep later indexes in line with the texts; null
        // never matches a target.
        kinds_.push_back(info);
    }
}

const std::string& ProximityPrompts::textFor(std::size_t kind) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    const Input* input = engine().find<Input>();
    const bool touch = input && input->touchControlsWanted();
    const bool pad = input && input->lastDevice() == InputDevice::Gamepad;
    // Touch wins over gamepad, and keyboard is the default. A device list too short for this kind
    // falls back to the keyboard text.
    const std::vector<std::string>& list = touch ? touchTexts : pad ? padTexts : keyTexts;
    if (kind < list.size()) return list[kind];
    return kind < keyTexts.size() ? keyTexts[kind] : kNone;
}

void ProximityPrompts::everyFrame() {
    const SceneObject& me = body ? *body : object();
    const Vec2 at(me.position().x, me.position().z);
    // One past the last kind stands for nothing found.
    std::size_t nearest = kinds_.size();
    // Starting at the radius makes one comparison serve as both range limit and nearest test.
    float best = radius;
    if (const auto* targets = scene().system<PromptTargets>())
        for (const Component* c : targets->all()) {
            if (!c->isLive()) continue;
            // Matches the exact class, so a derived class needs its own entry.
            const auto kind = std::find(kinds_.begin(), kinds_.end(), &c->classInfo());
            if (kind == kinds_.end()) continue;
            const Vec3 p = c->object().position();
            // Measured along the ground; height is ignored.
            const float d = glm::length(Vec2(p.x, p.z) - at);
            // A thing exactly at the radius counts, and of two equally near the later to join
            // wins.
            if (d <= best) {
                best = d;
                nearest = static_cast<std::size_t>(kind - kinds_.begin());
            }
        }
    shown_ = nearest < kinds_.size() ? textFor(nearest) : std::string();
    if (label) {
        label->setText(shown_);
        // A kind with no text hides the label just as having nothing near does.
        label->object().setActive(!shown_.empty());
    }
    if (panel) panel->setActive(!shown_.empty());
}

}  // namespace zf
