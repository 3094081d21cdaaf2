// An axis-aligned rectangle in screen pixels, y upward from the bottom-left.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace engine
