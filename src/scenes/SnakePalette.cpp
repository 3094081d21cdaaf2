#include "scenes/SnakePalette.h"

#include <array>

namespace scenes {

// Blue, orange, bluish green, vermillion and reddish purple of the
// Okabe-Ito palette.
glm::vec4 SnakePalette::colour(int variant) {
    static constexpr std::array<glm::vec4, 5> colours{{
        {0.00f, 0.45f, 0.70f, 1.0f},
        {0.90f, 0.62f, 0.00f, 1.0f},
        {0.00f, 0.62f, 0.45f, 1.0f},
        {0.84f, 0.37f, 0.00f, 1.0f},
        {0.80f, 0.47f, 0.65f, 1.0f},
    }};
    const int index = variant >= 1 && variant <= 5 ? variant - 1 : 0;
    return colours[static_cast<std::size_t>(index)];
}

}  // namespace scenes
