// One decoded video picture: RGBA pixels row by row from the top, and when it
// is due.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    double seconds = 0.0;  // from the start of the video
    // From the start of playing: a looping video's later passes follow on.
    double due = 0.0;
};

}  // namespace engine
