#include "engine/core/BackgroundTask.h"

#include "engine/core/BackgroundTasks.h"
#include "engine/core/FramePacing.h"

namespace engine {

// The work waits for the frame loop's polls, which run it there: there is no
// thread to hand it to. A task dropped before its poll never runs it, as a
// worker that saw its stop at once would not.
class BackgroundTask::Work {
public:
    explicit Work(Slice work) : pending(std::move(work)) {}
    Slice pending;
};

BackgroundTask::BackgroundTask(std::function<void()> work)
    : BackgroundTask([work = std::move(work)](StopToken) { work(); }) {}

BackgroundTask::BackgroundTask(std::function<void(StopToken)> work)
    : BackgroundTask(Slice([work = std::move(work)](StopToken stop, Deadline) {
          work(std::move(stop));
          return true;
      })) {}

BackgroundTask::BackgroundTask(Slice work) : work_(std::make_unique<Work>(std::move(work))) {
    BackgroundTasks::onThisThread().add(*this);
}

BackgroundTask::~BackgroundTask() {
    BackgroundTasks::onThisThread().remove(*this);
    stop_.request_stop();
}

// One slice a poll.
bool BackgroundTask::finished() const {
    if (work_->pending && work_->pending(stop_.get_token(), deadlineAfter(sliceSeconds))) {
        work_->pending = nullptr;
    }
    return !work_->pending;
}

// A frame in lockstep runs the work to its end, whatever its bound: the frame
// a result lands on then depends on what the game did alone, as on the
// desktop, and never on how slow the frame loop is.
bool BackgroundTask::finishBy(std::chrono::steady_clock::time_point) const {
    while (work_->pending && !work_->pending(stop_.get_token(), noDeadline)) {
    }
    work_->pending = nullptr;
    return true;
}

}  // namespace engine
