// The caller's hold on a started routine: ask it to stop, see whether it has
// ended. It stays valid after the routine and its component are gone.
#pragma once

#include <memory>

namespace engine {

// Shared by a routine and its handles.
struct RoutineState {
    bool stopRequested = false;
    bool ended = false;
};

class RoutineHandle {
public:
    // A handle of no routine: done, and stop does nothing.
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    // The routine never resumes again; its frame is freed at its
    // component's next routine pass.
    void stop() {
        if (state_ && !state_->ended) state_->stopRequested = true;
    }
    // True once the routine finished, failed, was stopped or went with its
    // component.
    bool done() const { return !state_ || state_->ended || state_->stopRequested; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
