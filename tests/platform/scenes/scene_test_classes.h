#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

// Small component classes that together have a field of every type scene files can set.
namespace zf::scenetest {

class Health : public ComponentOf<Health> {
public:
    static constexpr const char* kClassName = "Health";
    static void describe(ClassBuilder<Health>& b) { b.field("hp", &Health::hp); }
    int hp = 100;
};

// An abstract base: a Ref<Shape> field has no concrete class to settle which component is meant.
class Shape : public ComponentOf<Shape> {
public:
    static constexpr const char* kClassName = "Shape";
    static void describe(ClassBuilder<Shape>& b) { b.field("size", &Shape::size); }
    virtual int corners() const = 0;
    float size = 1.0f;
};

class Box : public ComponentOf<Box, Shape> {
public:
    static constexpr const char* kClassName = "Box";
    static void describe(ClassBuilder<Box>& b) { b.inherit<Shape>(); }
    int corners() const override { return 8; }
};

class Ball : public ComponentOf<Ball, Shape> {
public:
    static constexpr const char* kClassName = "Ball";
    static void describe(ClassBuilder<Ball>& b) { b.inherit<Shape>(); }
    int corners() const override { return 0; }
};

enum class Mode : int { Idle, Chase, Flee };

// Every field type; its creation hook records what it saw, to show hooks run after every field.
class Probe : public ComponentOf<Probe> {
public:
    static constexpr const char* kClassName = "Probe";
    static void describe(ClassBuilder<Probe>& b) {
        b.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("mode", &Probe::mode)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("target", &Probe::target)
            .field("pattern", &Probe::pattern)
            .field("waypoints", &Probe::waypoints)
            .field("health", &Probe::health)
            .field("healths", &Probe::healths)
            .field("shape", &Probe::shape)
            .field("sound", &Probe::sound)
            .field("sounds", &Probe::sounds)
            .field("anim", &Probe::anim)
            .field("anims", &Probe::anims)
            .field("icon", &Probe::icon);
    }

    void onCreated() override {
        ++createdCount();
        countAtCreation = count;
        hpAtCreation = health ? health->hp : -1;
    }

    // Creation hooks run so far by any Probe; tests reset it.
    static int& createdCount() {
        static int n = 0;
        return n;
    }

    bool flag = false;
    int count = 0;
    Mode mode = Mode::Idle;
    float speed = 0.0f;
    std::string label;
    Vec3 offset{0.0f};
    Vec4 tint{0.0f};
    Ref<SceneObject> target;
    Ref<SceneObject> pattern;
    std::vector<Ref<SceneObject>> waypoints;
    Ref<Health> health;
    std::vector<Ref<Health>> healths;
    Ref<Shape> shape;
    AudioClipPtr sound;
    std::vector<AudioClipPtr> sounds;
    AnimClipRef anim;
    std::vector<AnimClipRef> anims;
    TextureRef icon;

    int countAtCreation = -1;
    int hpAtCreation = -1;
};

inline void registerSceneTestClasses(Registry& registry) {
    registry.add<Health>();
    registry.add<Shape>();
    registry.add<Box>();
    registry.add<Ball>();
    registry.add<Probe>();
}

}  // namespace zf::scenetest
