// Timed routines: C++20 coroutines owned by a component. The first step runs
// inside the call that starts them; they resume on later frames after a wait.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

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

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        RoutineWait wait;

        // Member coroutines of a component: the first argument is the object.
        // (Self is deduced: a Component& parameter would not bind here.)
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : owner(&static_cast<Component&>(self)) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    Component* owner() const { return handle_ ? handle_.promise().owner : nullptr; }
    // True when the wait is over at this game time and frame.
    bool due(double now, long frame) const;
    void resume();

private:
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
