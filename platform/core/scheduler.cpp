/*
 * Holds timed work against one clock and carries out what is due each time the scheduler is run.
 * Owners are held by weak pointers, so pending work never keeps a component or object alive and is
 * dropped once the owner is found gone. Routine handles are raw coroutine handles owned here, so
 * each must be destroyed exactly once, on finishing, on losing its owner or in clear().
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {
Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    destroys_.clear();
}

void Scheduler::callLater(Component& owner, const OperationInfo& op, double delay, double interval) {
    calls_.push_back({owner.weak_from_this(), &op, clock_.time() + std::max(0.0, delay), interval, seq_++});
}

// Only marks the calls, because runCalls() may be holding indices into the vector; it erases them
// after its loop. An empty name cancels every call of the owner.
void Scheduler::cancel(Component& owner, std::string_view operation) {
    for (Call& c : calls_) {
        if (c.owner.lock().get() != &owner) continue;
        if (operation.empty() || c.op->name == operation) c.cancelled = true;
    }
}

void Scheduler::startRoutine(Component& owner, Routine routine) {
    Running r{owner.weak_from_this(), routine.release()};
    if (!r.handle) return;
    // The promise needs its clock before the first resume, which runs the routine at once up to
    // its first wait.
    r.handle.promise().clock = &clock_;
    if (resume(r)) routines_.push_back(r);
}

void Scheduler::destroyLater(SceneObject& object, double delay) {
    destroys_.push_back({object.weak_from_this(), clock_.time() + std::max(0.0, delay)});
}

void Scheduler::runCalls() {
    const double now = clock_.time();
    const unsigned long long limit = seq_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].seq < limit && calls_[i].due <= now) due.push_back(i);
    // Earliest due time first; equal times run in the order they were scheduled.
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
    });
    for (std::size_t i : due) {
        // A call may cancel or schedule others; index into the vector afresh each time.
        if (calls_[i].cancelled) continue;
        auto owner = calls_[i].owner.lock();
        if (!owner || owner->isDestroyed()) {
            calls_[i].cancelled = true;
            continue;
        }
        const OperationInfo* op = calls_[i].op;
        if (calls_[i].interval > 0.0) {
            // Steps from the due time, not from now, so the rhythm does not drift: due 1.0 with
            // interval 0.5, run at 1.2, is next due at 1.5. A late call catches up once per turn.
            calls_[i].due += calls_[i].interval;
        } else {
            calls_[i].cancelled = true;
        }
        op->call(*owner, 0);
    }
    std::erase_if(calls_, [](const Call& c) {
        return c.cancelled || c.owner.expired();
    });
}

bool Scheduler::resume(Running& r) {
    r.handle.resume();
    auto& p = r.handle.promise();
    if (p.failure) {
        try {
            std::rethrow_exception(p.failure);
        } catch (const std::exception& e) {
            log::error(std::string("a timed routine failed: ") + e.what());
        } catch (...) {
            log::error("a timed routine failed");
        }
    }
    if (r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    return true;
}

void Scheduler::runRoutines() {
    std::vector<Running> current;
    // Leaves routines_ empty, so a routine started by another one is appended there without
    // disturbing this loop.
    current.swap(routines_);
    std::vector<Running> kept;
    kept.reserve(current.size());
    for (Running& r : current) {
        auto owner = r.owner.lock();
        // An inactive object ends its routines for good; they do not resume on reactivation.
        bool alive = owner && !owner->isDestroyed() && owner->object().activeInScene();
        if (!alive) {
            r.handle.destroy();
            continue;
        }
        if (!r.handle.promise().ready()) {
            kept.push_back(r);
            continue;
        }
        if (resume(r)) kept.push_back(r);
    }
    // Routines started during this turn have already run to their first wait.
    kept.insert(kept.end(), routines_.begin(), routines_.end());
    routines_.swap(kept);
}

// Entries leave the list as they are handed out. The raw pointers do not keep the objects alive,
// and an object scheduled twice can appear twice.
std::vector<SceneObject*> Scheduler::dueDestroys() {
    std::vector<SceneObject*> out;
    const double now = clock_.time();
    std::erase_if(destroys_, [&](const Destroy& d) {
        auto o = d.object.lock();
        if (!o) return true;
        if (d.due > now) return false;
        out.push_back(o.get());
        return true;
    });
    return out;
}

}  // namespace zf
