// The record the event system hands to drag handlers: where the pointer is
// now and where the press that started the drag was made, in screen pixels.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Travel since the previous drag event of this press.
    glm::vec2 delta{0.0f};
};

}  // namespace engine
