#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/clock.h"

namespace zf {

// A timed routine: a coroutine that waits in game time (or real time, or for a condition).
// Started with Component::startRoutine; it belongs to that component and ends with it.
//
//   Routine Door::checkMoved() { Vec3 before = pos(); co_await waitSeconds(0.2); ... }
class Routine {
public:
    struct promise_type {
        const Clock* clock = nullptr;
        ClockKind waitClock = ClockKind::Game;
        double wakeAt = 0.0;
        long long wakeFrame = -1;
        long long suspendFrame = -1;
        std::function<bool()> until;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Whether the current wait is over.
        bool ready() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits `seconds` on the given clock (game time by default). A wait of 0 or less still yields
// until the next frame's turn of routines.
struct WaitSeconds {
    double seconds;
    ClockKind kind = ClockKind::Game;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.until = nullptr;
        p.wakeFrame = -1;
        p.waitClock = kind;
        p.wakeAt = p.clock->now(kind) + seconds;
        p.suspendFrame = p.clock->frameCount();
    }
    void await_resume() const noexcept {}
};

// Waits until the routines' turn of a later frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.until = nullptr;
        p.wakeAt = 0.0;
        p.wakeFrame = p.clock->frameCount() + 1;
    }
    void await_resume() const noexcept {}
};

// Waits until `condition` holds (checked once a frame, in the routines' turn).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wakeFrame = -1;
        p.until = condition;
        p.suspendFrame = p.clock->frameCount();
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) { return {seconds, ClockKind::Game}; }
inline WaitSeconds waitRealSeconds(double seconds) { return {seconds, ClockKind::Real}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace zf
