/*
 * Suspends and resumes the coroutines of components. Each awaitable records in the routine's
 * promise what it waits for and the frame in which the wait began. due() tests that record, and
 * resume() clears it and runs the coroutine to its next wait or its end.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
Runtime& runtimeOf(Routine::Handle handle) {
    return handle.promise().owner->runtime();
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::due(double now, long frame) const {
    if (done()) return false;
    const RoutineWait& wait = handle_.promise().wait;
    // A recorded wait cannot end in the frame it began, so even a wait of 0 seconds lasts until a
    // later frame.
    if (frame <= wait.sinceFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds:
            return now + waitTolerance >= wait.wakeTime;
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Condition:
            return wait.ready();
        case RoutineWait::Kind::None:
            return false;
    }
    return false;
}

void Routine::resume() {
    if (done()) return;
    // The routine may start others on its owner, which can move this object.
    const Handle handle = handle_;
    // Cleared before resuming, because the coroutine's next await fills this record again during
    // the call.
    handle.promise().wait = RoutineWait{};
    handle.resume();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Runtime& runtime = runtimeOf(handle);
    RoutineWait& wait = handle.promise().wait;
    wait.kind = RoutineWait::Kind::Seconds;
    // An absolute time: a wait of 0.5 begun at 2.0 wakes at 2.5.
    wait.wakeTime = runtime.time() + seconds;
    wait.sinceFrame = runtime.frameCount();
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = handle.promise().wait;
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.sinceFrame = runtimeOf(handle).frameCount();
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = handle.promise().wait;
    wait.kind = RoutineWait::Kind::Condition;
    wait.ready = ready;
    wait.sinceFrame = runtimeOf(handle).frameCount();
}

}  // namespace engine
