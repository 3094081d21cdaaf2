// A picture as RGBA bytes, row by row from the top: a drawn frame on its way
// to a PNG file, or to a test that looks at its pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace frontend {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top.
    std::array<std::uint8_t, 4> pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

}  // namespace frontend
