/*
 * Compares the runtime's change counter with the value from the last call, counts quiet frames,
 * and turns the next due time into a sleep.
 */
#include "app/IdleWatch.h"

#include "engine/core/Runtime.h"

namespace app {

IdleWatch::IdleWatch(const engine::Runtime& runtime) : looks_(runtime.changes().looks()) {}

double IdleWatch::sleepSeconds(engine::Runtime& runtime, bool hadEvents, bool animating,
                               double period) {
    const engine::Input& input = runtime.input();
    const std::uint64_t looks = runtime.changes().looks();
    const bool active =
        looks != looks_ || hadEvents || input.pointerHeld() || !input.touches().empty();
    const bool busy = active || animating;
    animationOnly_ = !active && animating && runtime.nextDueTime() > runtime.time();
    looks_ = looks;
    quiet_ = busy ? 0 : quiet_ + 1;
    if (quiet_ < quietFramesToSleep) return 0.0;
    const double due = runtime.nextDueTime() - runtime.time();
    if (due <= 0.0) return 0.0;
    // Converts game time to real time: 1 second due at scale 0.5 is 2 real seconds, less one frame
    // period below.
    const double seconds = runtime.timeScale() > 0.0f ? due / runtime.timeScale() : longestSleep;
    return seconds > period ? seconds - period : 0.0;
}

}  // namespace app
