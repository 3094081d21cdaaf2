// Decides after each frame whether the window's loop may sleep: once a few
// frames in a row had no input, no visible change and nothing moving with
// the clock, the window waits for the next event or the game's next due
// routine or delayed call instead of drawing nothing 60 times a second.
#pragma once

#include <cstdint>

namespace engine {
class Runtime;
}

namespace app {

class IdleWatch {
public:
    static constexpr int quietFramesToSleep = 3;
    // Real seconds slept while the clock stands still (time scale 0) and
    // only an event can wake the game.
    static constexpr double longestSleep = 1e9;

    explicit IdleWatch(const engine::Runtime& runtime);

    // Real seconds the loop may sleep after this frame; 0 for none.
    // `hadEvents`: the window read an event before the frame; `animating`:
    // what the window shows moves with the clock alone; `period`: the
    // seconds of one frame.
    double sleepSeconds(engine::Runtime& runtime, bool hadEvents, bool animating, double period);

    // True when the last frame only had clock-driven drawing to show.
    bool animationOnly() const { return animationOnly_; }

private:
    std::uint64_t looks_;
    bool animationOnly_ = false;
    int quiet_ = 0;
};

}  // namespace app
