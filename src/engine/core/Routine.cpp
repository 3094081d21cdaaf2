/*
 * Suspends and resumes coroutines on behalf of whoever steps them. Each await_suspend writes into
 * the promise what the routine waits for and the frame in which the wait began; due and wakeTime
 * read that record, and resume clears it, runs one step and turns an exception from the step into
 * a RoutineError.
 */
#include "engine/core/Routine.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
Runtime& runtimeOf(Routine::Handle handle) {
    return handle.promise().owner->runtime();
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying the frame runs ~promise_type, which marks the shared state as ended, so
        // handles to the replaced routine report done.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineHandle Routine::handle() const {
    return handle_ ? RoutineHandle(handle_.promise().state) : RoutineHandle();
}

double Routine::wakeTime() const {
    if (done()) return std::numeric_limits<double>::infinity();
    const RoutineWait& wait = handle_.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds:
            return wait.wakeTime;
        case RoutineWait::Kind::None:
            // None here means that no awaitable has recorded a wait, so no time or frame would
            // make the routine due.
            return std::numeric_limits<double>::infinity();
        default:
            return -std::numeric_limits<double>::infinity();
    }
}

bool Routine::due(double now, long frame) const {
    if (done()) return false;
    const RoutineWait& wait = handle_.promise().wait;
    // A wait begun in frame 5 can end in frame 6 at the earliest, even waitSeconds(0).
    if (frame <= wait.sinceFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds:
            // With the tolerance, a wait until 2.0 is already over at 1.99999995.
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
    // Cleared before the step, because the step records its next wait in the same place.
    handle.promise().wait = RoutineWait{};
    handle.resume();
    throwIfFailed(handle);
}

void Routine::throwIfFailed() {
    if (handle_) throwIfFailed(handle_);
}

void Routine::throwIfFailed(Handle handle) {
    if (!handle.promise().failure) return;
    const std::exception_ptr failure = std::exchange(handle.promise().failure, nullptr);
    const Component& owner = *handle.promise().owner;
    const std::string where = "routine of " + std::string(owner.typeName()) + " on " +
                              owner.object().path() + " failed: ";
    // Rethrown only to reach what() of the stored exception; anything not derived from
    // std::exception has no text to add.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        throw RoutineError(where + error.what());
    } catch (...) {
        throw RoutineError(where + "an exception of unknown type");
    }
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Runtime& runtime = runtimeOf(handle);
    RoutineWait& wait = handle.promise().wait;
    wait.kind = RoutineWait::Kind::Seconds;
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
