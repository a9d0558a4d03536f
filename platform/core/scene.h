#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/scene_system.h"
#include "platform/core/scheduler.h"

namespace zf {

class Engine;

// One loaded scene: its objects, the lists the frame loop walks, its scheduled calls and
// routines, its templates and its systems (physics, ...).
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Runs the disable and destroy hooks of everything still there.
    ~Scene();

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Scheduler& scheduler() { return scheduler_; }

    // --- objects -----------------------------------------------------------------------------
    // A new active object at the origin, as a root or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its subtree; they go at the end of this frame (or after `delay` s).
    void destroy(SceneObject& object, double delay = 0.0);
    // A copy of `pattern` and its subtree at a world position and rotation, as a root. Object and
    // component references inside the copy that pointed into the pattern point into the copy.
    SceneObject& spawn(const SceneObject& pattern, Vec3 position, Quat rotation);

    // The first active object of that name, or null.
    SceneObject* find(std::string_view name) const;
    // The first object of that name, active or not.
    SceneObject* findAny(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // The first live component of class T in the scene, or null.
    template <class T>
    T* findComponent() const {
        for (auto& o : objects_)
            if (o->activeInScene_ && !o->destroyed_)
                if (T* t = o->get<T>(); t && t->isLive()) return t;
        return nullptr;
    }
    // Every component of class T on objects of the scene, live or not.
    template <class T>
    std::vector<T*> findAllComponents() const {
        std::vector<T*> out;
        // Straight from the components: a list per object would be an allocation per object.
        for (auto& o : objects_)
            if (!o->destroyed_ && !o->isTemplate_)
                for (auto& c : o->components())
                    if (!c->isDestroyed())
                        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Every object (templates excluded), in scene order.
    std::vector<SceneObject*> objects() const;
    std::size_t objectCount() const;

    // --- templates ---------------------------------------------------------------------------
    // The inactive holder of the scene's templates: patterns live under it and never run.
    SceneObject& templateHolder() { return *templates_; }

    // --- construction ------------------------------------------------------------------------
    // While a construction is open, new components wait; closing it runs the creation and
    // enable hooks of everything made meanwhile, so references set after creation are in place.
    void beginConstruction() { ++constructing_; }
    void endConstruction();
    bool constructionOpen() const { return constructing_ > 0; }

    // --- systems -----------------------------------------------------------------------------
    template <class T>
    T* system() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemOrder_.push_back(s.get());
        systems_[std::type_index(typeid(T))] = std::move(s);
        return ref;
    }
    template <class T>
    T& systemOrAdd() {
        if (T* s = system<T>()) return *s;
        return addSystem<T>(*this);
    }
    const std::vector<SceneSystem*>& systems() const { return systemOrder_; }

    // --- the frame loop ----------------------------------------------------------------------
    void runStarts();
    void runFrameSteps();
    void runLateFrameSteps();
    void runPhysicsSteps();
    void runGuiPasses();
    void runScheduled();
    // Objects marked for destruction go now.
    void flushDestroyed();

private:
    friend class SceneObject;
    friend class Component;

    void componentAttached(Component& c);
    void activationChanged(SceneObject& root);
    void queueStart(Component& c);
    void awaken(std::vector<Component*>& changed);
    void removeObject(SceneObject& object);
    void copyInto(const SceneObject& from, SceneObject& to,
                  std::vector<std::pair<const SceneObject*, SceneObject*>>& objectMap,
                  std::vector<std::pair<const Component*, Component*>>& componentMap);

    template <class Fn>
    void walk(std::vector<Component*>& list, std::vector<Component*>& pending, Fn&& fn);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    Scheduler scheduler_;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    SceneObject* templates_ = nullptr;

    std::vector<Component*> frameList_, lateList_, physicsList_, guiList_;
    std::vector<Component*> frameAdd_, lateAdd_, physicsAdd_, guiAdd_;
    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<std::weak_ptr<Component>> constructed_;
    std::vector<SceneObject*> doomed_;
    bool listsDirty_ = false;
    int constructing_ = 0;
    bool tearingDown_ = false;

    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
};

}  // namespace zf
