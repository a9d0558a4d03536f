#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/fixed_stepper.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace zf {

class Engine;

// Where scenes come from, by build index (the scene files, or a test's own builder).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // A new scene, fully built (its construction may be left open: the engine closes it once the
    // scene is current, so its hooks never run beside the old scene); throws std::runtime_error
    // naming what was wrong.
    virtual std::unique_ptr<Scene> load(Engine& engine, int buildIndex) = 0;
    virtual int sceneCount() const = 0;
    // The build index of a scene name, if there is one.
    virtual std::optional<int> indexOf(const std::string& name) const = 0;
};

enum class GuiPhase { Layout, Draw };

// Services that take part in every frame (input, GUI drawing, audio output).
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void frameBegin(Engine&) {}
    virtual void guiPassBegin(Engine&, GuiPhase) {}
    virtual void guiPassEnd(Engine&, GuiPhase) {}
    virtual void frameEnd(Engine&) {}
    // A new scene has just become current (the old one is gone).
    virtual void sceneChanged(Engine&) {}
};

struct EngineSettings {
    float fixedStep = 0.02f;
    int maxPhysicsStepsPerFrame = 5;
};

// Owns the current scene and runs one frame at a time:
// 1. physics steps (events, then each component's physics step), 2. frame steps (start hooks
// first), then late frame steps, 3. delayed calls, routines and posted work, 4. GUI passes
// (layout, then draw), 5. destruction and a requested scene load. A covered frame runs only the
// services' part of these (setCovered).
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Registry& registry() { return registry_; }

    // --- services ----------------------------------------------------------------------------
    template <class T>
    void provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The service, which must have been provided.
    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("no service provided: ") + typeid(T).name());
    }
    void addObserver(FrameObserver& observer);
    void removeObserver(FrameObserver& observer);

    // --- scenes ------------------------------------------------------------------------------
    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }
    // Loads now; on failure keeps the running scene and returns false, the reason in lastLoadError()
    // (the caller reports it: logging here too would print every fatal error twice).
    bool loadScene(int buildIndex);
    // Makes `scene` current at once (tests and tools).
    void setScene(std::unique_ptr<Scene> scene);
    // Asks for a load after the current frame; code after the request still runs in this scene.
    void requestLoad(int buildIndex) { pendingLoad_ = buildIndex; }
    std::optional<int> pendingLoad() const { return pendingLoad_; }
    Scene* scene() const { return scene_.get(); }
    int sceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }
    // Why the last load failed (empty after a good one).
    const std::string& lastLoadError() const { return lastLoadError_; }
    // True once a load requested during play (requestLoad) failed; the error was logged then and the
    // old scene kept running. A program treats this as bad data and stops.
    bool hasFailedLoad() const { return failedLoad_; }

    // --- the frame ---------------------------------------------------------------------------
    void frame(float seconds);
    // While covered (a full-screen ad over the game, as another app over a phone's), a frame
    // moves real time only: the services take part (input, presses, the ad's screen and its
    // drawing) and posted work runs, but the scene stands still: no physics, no component hook,
    // no delayed call or routine, and game time does not advance.
    void setCovered(bool covered) { covered_ = covered; }
    bool covered() const { return covered_; }
    GuiPhase guiPhase() const { return guiPhase_; }
    // Work that must not run inside the current step: it runs between this frame's steps and
    // the GUI passes (or in the next frame's turn when posted later than that).
    void post(std::function<void()> work) { posted_.push_back(std::move(work)); }

private:
    void runPosted();
    void applyPendingLoad();

    EngineSettings settings_;
    Clock clock_;
    FixedStepper stepper_;
    Registry registry_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<FrameObserver*> observers_;
    SceneSource* source_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pendingLoad_;
    std::string lastLoadError_;
    bool failedLoad_ = false;
    std::vector<std::function<void()>> posted_;
    GuiPhase guiPhase_ = GuiPhase::Layout;
    bool covered_ = false;
};

}  // namespace zf
