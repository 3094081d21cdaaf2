// How the frame loop treats the work that runs beside it: downloads, the
// preparation of a video and background tasks. In real time (the window) a frame never waits for
// it, and each piece completes on whichever frame is running when it is
// done. In lockstep (headless runs) a frame does not go on while work it
// started is in flight, so each completion lands on a frame that depends
// only on what the game did, never on the machine's speed.
#pragma once

#include <chrono>

namespace engine {

struct FramePacing {
    bool lockstep = false;
    // In lockstep, the longest a frame waits for a video's first picture
    // before the video fails (a download's wait is bounded by its timeout).
    double preparationBoundSeconds = 10.0;
    // In lockstep, the longest a frame waits for its background tasks; one
    // still at work then is an error, and its result comes in real time.
    double taskBoundSeconds = 30.0;
};

// The moment `seconds` from now, for a lockstep wait's bound.
inline std::chrono::steady_clock::time_point deadlineAfter(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(seconds));
}

}  // namespace engine
