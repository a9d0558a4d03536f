#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace zf {

class Clock;
class SceneObject;

// Delayed and repeated calls by operation name, timed routines, and delayed destruction, all
// owned by components or objects of one scene and dropped with their owner.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void callLater(Component& owner, const OperationInfo& op, double delay, double interval = -1.0);
    void cancel(Component& owner, std::string_view operation);
    void startRoutine(Component& owner, Routine routine);
    void destroyLater(SceneObject& object, double delay);

    // Runs every call whose time has come, then every routine whose wait is over. Calls and
    // routines added while this runs wait for the next turn. Objects due for destruction are
    // handed to `destroy`.
    template <class DestroyFn>
    void run(DestroyFn&& destroy) {
        runCalls();
        runRoutines();
        for (auto& w : dueDestroys()) destroy(w);
    }

    // Ends every routine and drops every call (the scene is going).
    void clear();

    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t runningRoutines() const { return routines_.size(); }

private:
    struct Call {
        std::weak_ptr<Component> owner;
        const OperationInfo* op;
        double due;
        double interval;
        unsigned long long seq;
        bool cancelled = false;
    };
    struct Running {
        std::weak_ptr<Component> owner;
        Routine::Handle handle;
    };
    struct Destroy {
        std::weak_ptr<SceneObject> object;
        double due;
    };

    void runCalls();
    void runRoutines();
    std::vector<SceneObject*> dueDestroys();
    // Resumes once; true while the routine has more to do.
    bool resume(Running& r);

    const Clock& clock_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    std::vector<Running> startedDuringRun_;
    std::vector<Destroy> destroys_;
    unsigned long long seq_ = 0;
    bool running_ = false;
};

}  // namespace zf
