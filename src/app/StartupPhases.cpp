/*
 * Turns a series of end times into phase lengths, each measured from the previous end, and prints
 * them as one line.
 */
#include "app/StartupPhases.h"

#include <cstdio>

namespace app {

void StartupPhases::end(std::string_view name, Clock::time_point at) {
    const std::chrono::duration<double, std::milli> length = at - last_;
    phases_.push_back(Phase{std::string(name), length.count()});
    last_ = at;
}

std::string StartupPhases::text() const {
    std::string line = "start-up phases:";
    const char* separator = " ";
    for (const Phase& phase : phases_) {
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.1f ms", phase.milliseconds);
        line += separator + phase.name + figure;
        // Only the first phase follows a bare space; later ones get a comma.
        separator = ", ";
    }
    return line;
}

}  // namespace app
