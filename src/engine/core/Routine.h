// Timed routines: C++20 coroutines owned by a component. The first step runs
// inside the call that starts them; they resume on later frames after a wait.
// An exception inside a routine comes out of the call that ran the step as a
// RoutineError naming the routine's component.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/RoutineHandle.h"

namespace engine {

class Component;

// Waits shorter than this count as over (routines and delayed calls alike):
// scaled time is summed in doubles and a wait of exactly N frames must end on
// frame N, not N + 1.
inline constexpr double waitTolerance = 1e-7;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Condition };
    Kind kind = Kind::None;
    double wakeTime = 0.0;        // scaled game time, for Seconds
    long sinceFrame = 0;          // frame in which the wait began
    std::function<bool()> ready;  // for Condition
};

// A routine that threw: what() reads "routine of TYPE on PATH failed: WHAT".
class RoutineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        RoutineWait wait;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::exception_ptr failure;

        // Member coroutines of a component: the first argument is the object.
        // (Self is deduced: a Component& parameter would not bind here.)
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : owner(&static_cast<Component&>(self)) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { state->ended = true; }
        void unhandled_exception() {
            failure = std::current_exception();
            state->ended = true;
        }
        ~promise_type() { state->ended = true; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Finished, failed or stopped through a handle.
    bool done() const {
        return !handle_ || handle_.done() || handle_.promise().state->stopRequested;
    }
    Component* owner() const { return handle_ ? handle_.promise().owner : nullptr; }
    RoutineHandle handle() const;
    // True when the wait is over at this game time and frame.
    bool due(double now, long frame) const;
    // The game time its wait ends: a wait for a frame or a condition is
    // looked at every frame (minus infinity), a finished routine never.
    double wakeTime() const;
    // Runs the next step; throws RoutineError if the routine threw.
    void resume();
    // Throws RoutineError if the last step threw (once).
    void throwIfFailed();

private:
    static void throwIfFailed(Handle handle);

    Handle handle_;
};

// Awaitables. Each reads the clock of the routine's owner.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time: a time scale of 0 stops the wait.
inline WaitSeconds waitSeconds(double seconds) {
    return WaitSeconds{seconds};
}
// Resumes on the next frame.
inline NextFrame nextFrame() {
    return NextFrame{};
}
// Resumes on the first frame on which `ready` answers true.
inline WaitUntil waitUntil(std::function<bool()> ready) {
    return WaitUntil{std::move(ready)};
}

}  // namespace engine
