// One swipe as its listeners get it, by value. StartPosition is the latest
// touch sample and EndPosition the point where the touch began.
#pragma once

#include <glm/vec2.hpp>

#include "controllers/SwipeDirection.h"

struct SwipeData {
    glm::vec2 StartPosition{0.0f};
    glm::vec2 EndPosition{0.0f};
    SwipeDirection Direction = SwipeDirection::Up;
};
