// The windowed run's start-up in phases, timed on the steady clock from the
// start of the run: each phase lasts from the end of the one before to its
// own end. `--verbose` logs them in one line after the first frame, e.g.
// "start-up phases: runtime 2.1 ms, window 9.8 ms, scene 1.2 ms, first frame 31.0 ms".
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class StartupPhases {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupPhases(Clock::time_point started) : last_(started) {}

    // Ends the phase that ran since the last call (or since the start).
    void end(std::string_view name) { end(name, Clock::now()); }
    void end(std::string_view name, Clock::time_point at);
    // "start-up phases: NAME N.N ms, ..." in the order the phases ended.
    std::string text() const;

private:
    struct Phase {
        std::string name;
        double milliseconds = 0.0;
    };

    Clock::time_point last_;
    std::vector<Phase> phases_;
};

}  // namespace app
