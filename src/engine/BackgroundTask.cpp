/*
 * Runs the work on its own thread from construction on; an exception it throws stays in the
 * future, as nothing calls get().
 */
#include "engine/BackgroundTask.h"

#include <chrono>

namespace engine {

BackgroundTask::BackgroundTask(std::function<void()> work)
    : future_(std::async(std::launch::async, std::move(work))) {}

BackgroundTask::~BackgroundTask() {
    if (future_.valid()) future_.wait();
}

bool BackgroundTask::done() const {
    return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
