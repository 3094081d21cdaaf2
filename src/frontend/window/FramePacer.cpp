/*
 * Measures frame times and sleeps between frames on a steady clock. lastFrame_ serves the
 * measuring and due_ the sleeping; endIdle resets both after a long wait.
 */
#include "frontend/window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace frontend {

FramePacer::FramePacer(int fps)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(fps, 1)))),
      due_(Clock::now()),
      lastFrame_(Clock::now()) {}

double FramePacer::frameSeconds() {
    const Clock::time_point now = Clock::now();
    const double seconds = started_ ? std::chrono::duration<double>(now - lastFrame_).count()
                                    : std::chrono::duration<double>(period_).count();
    started_ = true;
    lastFrame_ = now;
    return std::clamp(seconds, 0.0, maxFrameSeconds);
}

double FramePacer::endIdle() {
    const Clock::time_point now = Clock::now();
    // At 50 fps, waking 1 s after the last frame gives 0.98 s to skip, and the next frame measures
    // about 0.02 s.
    const double slept = std::chrono::duration<double>(now - lastFrame_ - period_).count();
    lastFrame_ = now - period_;
    due_ = now;
    return std::max(slept, 0.0);
}

void FramePacer::waitForNextFrame(bool hidden, bool animationOnly) {
    const auto every = [](int fps) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
    };
    // Animation can only slow the pace: a 20 fps pacer keeps its 50 ms.
    const Clock::duration period = hidden          ? every(hiddenFps)
                                   : animationOnly ? std::max(period_, every(animationFps))
                                                   : period_;
    // Counting from the previous due time keeps small oversleeps from adding up.
    due_ += period;
    const Clock::time_point now = Clock::now();
    // Far behind (a stall, or vsync already waited): start counting afresh.
    if (due_ < now - period) due_ = now;
    std::this_thread::sleep_until(due_);
}

}  // namespace frontend
