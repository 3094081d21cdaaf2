// A piece of work run on a worker thread, off the frame loop; the game polls
// done() from its frames and reads the work's result only after that. The
// game itself starts no threads and takes no locks. A task joins the
// background tasks of the thread that starts it (the frame loop's), and its
// completion is delivered by the runtime's poll in a frame. Work that takes a
// stop token is asked to stop when its task is destroyed, so that dropping a
// task (leaving a scene) need not wait for work nobody will read. Where there
// are no threads (wasm32-wasi) the work runs on the frame loop instead: work
// written in slices gets one slice of sliceSeconds a poll, other work runs
// whole at the first poll after it was started: the same result, only later.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Deadline.h"
#include "engine/core/StopToken.h"

namespace engine {

class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void()> work);
    explicit BackgroundTask(std::function<void(StopToken)> work);
    // Work in slices: each call goes on where the last one stopped, hands
    // back once past its deadline and returns true when the work is done. On
    // a worker thread it is called with noDeadline until done.
    using Slice = std::function<bool(StopToken, Deadline)>;
    explicit BackgroundTask(Slice work);
    // The most one frame-loop poll gives a task's slice.
    static constexpr double sliceSeconds = 0.004;
    // Asks the work to stop, then waits for it to end.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // True from the frame poll that delivered the work's completion on.
    bool done() const { return delivered_; }

private:
    friend class BackgroundTasks;
    // How the work runs: on a worker thread (core/desktop) or on the frame
    // loop (core/wasm).
    class Work;

    bool finished() const;
    bool finishBy(std::chrono::steady_clock::time_point deadline) const;

    StopSource stop_;
    std::unique_ptr<Work> work_;
    bool delivered_ = false;
    // Went past the lockstep bound: no frame waits for it any more.
    bool overran_ = false;
};

}  // namespace engine
