// A picture's width and height in pixels, and the size a picture is shrunk to
// so that it fits a bound (a window) without being enlarged.
#pragma once

#include <cstddef>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;

    // Bytes of its RGBA pixels.
    std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    // This size scaled down, keeping its shape, until it fits within `bound`
    // (a side of 0 or less is no bound); never enlarged, never below 1x1.
    PictureSize fittedTo(PictureSize bound) const;

    bool operator==(const PictureSize&) const = default;
};

}  // namespace engine
