#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"

namespace zf {

Engine::Engine(EngineSettings settings)
    : settings_(settings), stepper_(settings.fixedStep, settings.maxPhysicsStepsPerFrame) {
    clock_.setFixedStep(settings.fixedStep);
}

Engine::~Engine() {
    // Components of the scene may still reach services during their destroy hooks.
    scene_.reset();
}

void Engine::addObserver(FrameObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) observers_.push_back(&observer);
}

void Engine::removeObserver(FrameObserver& observer) { std::erase(observers_, &observer); }

bool Engine::loadScene(int buildIndex) {
    if (!source_) {
        lastLoadError_ = "cannot load scene " + std::to_string(buildIndex) + ": no scene source";
        return false;
    }
    std::unique_ptr<Scene> next;
    try {
        next = source_->load(*this, buildIndex);
    } catch (const std::exception& e) {
        lastLoadError_ = e.what();
        return false;
    }
    lastLoadError_.clear();
    setScene(std::move(next));
    return true;
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    // The old scene goes first, so its destroy hooks never see the new one.
    scene_.reset();
    posted_.clear();
    pendingLoad_.reset();
    stepper_.reset();
    clock_.markLevelStart();
    scene_ = std::move(scene);
    for (FrameObserver* o : observers_) o->sceneChanged(*this);
    // A loaded scene's hooks run only now that it is current and the old one is gone.
    while (scene_ && scene_->constructionOpen()) scene_->endConstruction();
}

void Engine::runPosted() {
    // Work posted while this runs waits for the next turn.
    std::vector<std::function<void()>> work;
    work.swap(posted_);
    for (auto& w : work) w();
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    int index = *pendingLoad_;
    pendingLoad_.reset();
    if (!loadScene(index)) {
        // Nobody waits for the result of a requested load: say it here, once.
        failedLoad_ = true;
        log::error(lastLoadError_);
    }
}

void Engine::frame(float seconds) {
    const bool covered = covered_;
    clock_.beginFrame(seconds, !covered);
    for (FrameObserver* o : observers_) o->frameBegin(*this);
    if (covered) {
        runPosted();
        for (GuiPhase phase : {GuiPhase::Layout, GuiPhase::Draw}) {
            guiPhase_ = phase;
            for (FrameObserver* o : observers_) o->guiPassBegin(*this, phase);
            for (FrameObserver* o : observers_) o->guiPassEnd(*this, phase);
        }
    } else if (Scene* s = scene_.get()) {
        s->runStarts();

        int steps = stepper_.advance(clock_.frameTime());
        for (int i = 0; i < steps; ++i) {
            clock_.setInPhysicsStep(true);
            for (SceneSystem* sys : s->systems()) sys->physicsStep(clock_.fixedStep());
            s->runPhysicsSteps();
            clock_.setInPhysicsStep(false);
        }

        s->runStarts();
        s->runFrameSteps();
        s->runLateFrameSteps();

        s->runScheduled();
        runPosted();

        for (GuiPhase phase : {GuiPhase::Layout, GuiPhase::Draw}) {
            guiPhase_ = phase;
            for (FrameObserver* o : observers_) o->guiPassBegin(*this, phase);
            s->runGuiPasses();
            for (FrameObserver* o : observers_) o->guiPassEnd(*this, phase);
        }

        s->flushDestroyed();
        for (SceneSystem* sys : s->systems()) sys->frameEnd();
    } else {
        runPosted();
    }
    for (FrameObserver* o : observers_) o->frameEnd(*this);
    applyPendingLoad();
}

}  // namespace zf
