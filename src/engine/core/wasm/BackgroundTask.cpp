#include "engine/core/BackgroundTask.h"

#include "engine/core/BackgroundTasks.h"

namespace engine {

// The work waits for the frame loop's poll, which runs it whole: there is no
// thread to hand it to. A task dropped before its poll never runs it, as a
// worker that saw its stop at once would not.
class BackgroundTask::Work {
public:
    explicit Work(std::function<void(StopToken)> work) : pending(std::move(work)) {}
    std::function<void(StopToken)> pending;
};

BackgroundTask::BackgroundTask(std::function<void()> work)
    : BackgroundTask([work = std::move(work)](StopToken) { work(); }) {}

BackgroundTask::BackgroundTask(std::function<void(StopToken)> work)
    : work_(std::make_unique<Work>(std::move(work))) {
    BackgroundTasks::onThisThread().add(*this);
}

BackgroundTask::~BackgroundTask() {
    BackgroundTasks::onThisThread().remove(*this);
    stop_.request_stop();
}

bool BackgroundTask::finished() const {
    if (work_->pending) {
        const auto work = std::move(work_->pending);
        work_->pending = nullptr;
        work(stop_.get_token());
    }
    return true;
}

bool BackgroundTask::finishBy(std::chrono::steady_clock::time_point) const {
    return finished();
}

}  // namespace engine
