// A colour as four bytes, red first: what a vertex carries to the screen.
#pragma once

#include <cstdint>

namespace draw {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

}  // namespace draw
