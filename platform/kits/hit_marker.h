#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

class Image;

// The marks around the crosshair that tell a shot landed: `hitMarks` flash for `hitTime` when a
// round hits flesh, `killMarks` for `killTime` when the body hit stops being flesh soon after
// (its owner retags the dead), both fading out. The marks are groups of images; their colours'
// alpha is what fades.
class HitMarker : public ComponentOf<HitMarker> {
public:
    static constexpr const char* kClassName = "HitMarker";
    static void describe(ClassBuilder<HitMarker>& b);

    Ref<SceneObject> hitMarks;
    Ref<SceneObject> killMarks;
    float hitTime = 0.2f;
    float killTime = 0.5f;
    // The tag of living bodies; a body hit that loses it within `killWindow` seconds was killed.
    std::string fleshTag = "flesh";
    float killWindow = 0.3f;

    // Both marks start hidden.
    void beforeFirstFrame() override;
    // Fades the marks and watches the last body hit.
    void everyFrame() override;

    // A round hit `body` (the flesh-tagged object).
    void showHit(SceneObject& body);
    // Seconds of each mark still to show (0 when hidden).
    float hitLeft() const { return hitLeft_; }
    float killLeft() const { return killLeft_; }

private:
    struct Mark {
        Image* image;
        float alpha;
    };
    static std::vector<Mark> marksOf(SceneObject* group);
    static void fade(SceneObject* group, const std::vector<Mark>& marks, float share);

    std::vector<Mark> hit_, kill_;
    Ref<SceneObject> watched_;
    double watchUntil_ = 0.0;
    float hitLeft_ = 0.0f;
    float killLeft_ = 0.0f;
};

}  // namespace zf
