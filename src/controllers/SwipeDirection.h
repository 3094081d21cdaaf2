// The four directions of a swipe.
#pragma once

#include <cstdint>
#include <string_view>

enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// The member name: "Up", "Down", "Left" or "Right".
constexpr std::string_view swipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
        case SwipeDirection::Left:
            return "Left";
        case SwipeDirection::Right:
            return "Right";
    }
    return "Up";
}
