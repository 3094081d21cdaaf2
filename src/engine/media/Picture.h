// A decoded picture: RGBA pixels row by row from the top, covering the whole
// image, with its pivot and the image pixels that make one world unit.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Fractions of the picture from its bottom-left corner.
    glm::vec2 pivot{0.0f, 0.0f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine
