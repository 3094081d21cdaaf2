// The background tasks in flight on one thread, the frame loop's: the runtime
// delivers their completions once a frame. In real time a task is delivered
// on the first poll after its work ended; in lockstep the poll waits for
// every task in flight, so each lands on the frame that started it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class BackgroundTask;
class Log;

class BackgroundTasks {
public:
    static BackgroundTasks& onThisThread();

    void add(BackgroundTask& task);
    void remove(BackgroundTask& task);
    // Delivers every task whose work has ended. Never blocks.
    void poll();
    // Waits for every task in flight, then delivers them. A task still at
    // work after `boundSeconds` is logged as an error; no frame waits for it
    // again and it is delivered by a later poll when its work ends.
    void finishAll(double boundSeconds, Log& log);
    std::size_t inFlight() const { return tasks_.size(); }

private:
    std::vector<BackgroundTask*> tasks_;
};

}  // namespace engine
