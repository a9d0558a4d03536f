#pragma once
#include <vector>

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
    // Which object layers this camera draws: bit n for layer n (all by default).
    int cullingMask = -1;
    // An overlay camera (the weapon camera) draws after the main view, over it, once the depth
    // buffer has been cleared: only its layers, with its own field of view, no sky or terrain.
    bool overlay = false;

    // Out-of-range values are logged once, naming the object, and drawn with safe ones.
    void onCreated() override;
};

// The object the scene is seen from: the first active object named "Main Camera", else the
// first active one tagged "MainCamera", else the first live Camera's object that is not an
// overlay; null when none.
SceneObject* findMainCamera(const Scene& scene);
// The live overlay cameras, in scene order.
std::vector<const Camera*> findOverlayCameras(const Scene& scene);

}  // namespace zf
