#include "engine/core/BackgroundTask.h"

#include "engine/core/BackgroundTasks.h"

namespace engine {

BackgroundTask::BackgroundTask(std::function<void()> work)
    : future_(std::async(std::launch::async, std::move(work))) {
    BackgroundTasks::onThisThread().add(*this);
}

BackgroundTask::BackgroundTask(std::function<void(std::stop_token)> work)
    : future_(std::async(std::launch::async, std::move(work), stop_.get_token())) {
    BackgroundTasks::onThisThread().add(*this);
}

BackgroundTask::~BackgroundTask() {
    BackgroundTasks::onThisThread().remove(*this);
    stop_.request_stop();
    if (future_.valid()) future_.wait();
}

bool BackgroundTask::finished() const {
    return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool BackgroundTask::finishBy(std::chrono::steady_clock::time_point deadline) const {
    return future_.wait_until(deadline) == std::future_status::ready;
}

}  // namespace engine
