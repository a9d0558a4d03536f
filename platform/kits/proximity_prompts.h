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
// the scene's prompt targets (a class that prompts joins them while its components exist), so
// new ones count from their first frame and removed ones are gone at once.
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
    const std::string& textFor(std::size_t kind) const;

    // `classes` as the engine knows them (null for a name it does not know), by place.
    std::vector<const ClassInfo*> kinds_;
    std::string shown_;
};

}  // namespace zf
