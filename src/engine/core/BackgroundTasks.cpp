/*
 * Holds pointers to the tasks added on one thread without owning them, so a task must stay alive
 * until it is delivered or removed. Delivery marks the task and drops its entry; finishAll waits
 * first and then delivers through poll.
 */
#include "engine/core/BackgroundTasks.h"

#include <algorithm>
#include <chrono>

#include "engine/core/BackgroundTask.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

BackgroundTasks& BackgroundTasks::onThisThread() {
    thread_local BackgroundTasks tasks;
    return tasks;
}

void BackgroundTasks::add(BackgroundTask& task) {
    tasks_.push_back(&task);
}

void BackgroundTasks::remove(BackgroundTask& task) {
    std::erase(tasks_, &task);
}

void BackgroundTasks::poll() {
    std::erase_if(tasks_, [](BackgroundTask* task) {
        if (!task->finished()) return false;
        task->delivered_ = true;
        return true;
    });
}

void BackgroundTasks::finishAll(double boundSeconds, Log& log) {
    // One deadline covers the whole list, so the bound limits the total wait, not each task's.
    const auto deadline = deadlineAfter(boundSeconds);
    for (BackgroundTask* task : tasks_) {
        if (task->overran_ || task->finishBy(deadline)) continue;
        task->overran_ = true;
        log.error("background task not done within " + numberText(boundSeconds) +
                  " s: its result comes in real time");
    }
    poll();
}

}  // namespace engine
