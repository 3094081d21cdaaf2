// Paces the window's frames at a fixed rate when vsync does not (or no redraw
// happens): the loop sleeps until the next frame is due instead of spinning.
#pragma once

#include <chrono>

namespace frontend {

class FramePacer {
public:
    // The longest frame time handed to the game, so a stall is not a leap.
    static constexpr double maxFrameSeconds = 0.1;
    // Frames per second while the window is minimised.
    static constexpr int hiddenFps = 10;
    // Frames per second at most while only clock-driven drawing moves (a
    // tutorial hand, confetti) and nothing else happens.
    static constexpr int animationFps = 30;

    explicit FramePacer(int fps);

    // Real seconds since the previous call (the first call gives one period).
    double frameSeconds();
    // Sleeps until the next frame is due; `hidden` slows the pace.
    void waitForNextFrame(bool hidden, bool animationOnly = false);
    // After the loop slept for an event: the real seconds slept beyond one
    // frame, which the game's clock must skip; the next frame is one period.
    double endIdle();
    double periodSeconds() const { return std::chrono::duration<double>(period_).count(); }

private:
    using Clock = std::chrono::steady_clock;

    Clock::duration period_;
    Clock::time_point due_;
    Clock::time_point lastFrame_;
    bool started_ = false;
};

}  // namespace frontend
