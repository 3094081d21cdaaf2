// A piece of work run on a worker thread, off the frame loop; the game polls
// done() from its frames and reads the work's result only after that. The
// game itself starts no threads and takes no locks.
#pragma once

#include <functional>
#include <future>

namespace engine {

class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void()> work);
    // Waits for the work to end.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool done() const;

private:
    std::future<void> future_;
};

}  // namespace engine
