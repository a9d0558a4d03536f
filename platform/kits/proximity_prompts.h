#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

class TextLabel;

// Prompts at the things a player can use: while `body` stands within `radius` metres (along the
// ground) of a live component of one of `classes` (a door, a ladder, a pickup), `label` and its
// `panel` show that class's line, worded for the device in use (`keyTexts`, `padTexts`,
// `touchTexts`, by the class's place in `classes`); the nearest such thing wins. The things are
// looked for once a second, so new ones are found and removed ones forgotten.
class ProximityPrompts : public ComponentOf<ProximityPrompts> {
public:
    static constexpr const char* kClassName = "ProximityPrompts";
    static void describe(ClassBuilder<ProximityPrompts>& b);

    Ref<SceneObject> body;
    Ref<TextLabel> label;
    Ref<SceneObject> panel;
    std::vector<std::string> classes;
    std::vector<std::string> keyTexts;
    std::vector<std::string> padTexts;
    std::vector<std::string> touchTexts;
    float radius = 3.0f;

    void beforeFirstFrame() override;
    void everyFrame() override;

    // The line shown now, empty when none.
    const std::string& shown() const { return shown_; }

private:
    struct Thing {
        Ref<Component> component;
        std::size_t kind;
    };
    void find();
    const std::string& textFor(std::size_t kind) const;

    std::vector<Thing> things_;
    double nextFind_ = 0.0;
    std::string shown_;
};

}  // namespace zf
