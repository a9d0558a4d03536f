#pragma once
#include "platform/core/class_info.h"

namespace zf {

class Scene;
class SceneObject;

// The lens of the view the renderer draws from. The view itself is the object's world transform
// (so a camera parented under the player moves and turns with it); an object without a Camera
// is drawn from with these defaults.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kClassName = "Camera";
    static void describe(ClassBuilder<Camera>& b);

    float fieldOfView = 60.0f;  // vertical, in degrees
    float near = 0.1f;
    float far = 1000.0f;

    // Out-of-range values are logged once, naming the object, and drawn with safe ones.
    void onCreated() override;
};

// The object the scene is seen from: the first active object named "Main Camera", else the
// first active one tagged "MainCamera", else the first live Camera's object; null when none.
SceneObject* findMainCamera(const Scene& scene);

}  // namespace zf
