/*
 * Runs work through std::async and uses its future to tell whether it has ended. Construction and
 * destruction each use the current thread's task list, so a task must be destroyed on the thread
 * that made it.
 */
#include "engine/core/BackgroundTask.h"

#include <future>

#include "engine/core/BackgroundTasks.h"

namespace engine {

class BackgroundTask::Work {
public:
    explicit Work(std::future<void> future) : future(std::move(future)) {}
    std::future<void> future;
};

BackgroundTask::BackgroundTask(std::function<void()> work)
    : work_(std::make_unique<Work>(std::async(std::launch::async, std::move(work)))) {
    BackgroundTasks::onThisThread().add(*this);
}

BackgroundTask::BackgroundTask(std::function<void(StopToken)> work)
    : work_(std::make_unique<Work>(
          std::async(std::launch::async, std::move(work), stop_.get_token()))) {
    BackgroundTasks::onThisThread().add(*this);
}

BackgroundTask::BackgroundTask(Slice work)
    : BackgroundTask([work = std::move(work)](StopToken stop) {
          while (!work(stop, noDeadline)) {
          }
      }) {}

BackgroundTask::~BackgroundTask() {
    // Leaves the list first, so no poll can reach a dying task. The stop request must come before
    // the wait, or sliced work would run to its natural end.
    BackgroundTasks::onThisThread().remove(*this);
    stop_.request_stop();
    if (work_->future.valid()) work_->future.wait();
}

bool BackgroundTask::finished() const {
    return work_->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool BackgroundTask::finishBy(std::chrono::steady_clock::time_point deadline) const {
    return work_->future.wait_until(deadline) == std::future_status::ready;
}

}  // namespace engine
