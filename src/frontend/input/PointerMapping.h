// From SDL's window coordinates (points, y down from the top-left) and its
// normalised touch coordinates to the engine's screen pixels (drawable pixels,
// y up from the bottom-left).
#pragma once

#include <glm/vec2.hpp>

namespace frontend {

class PointerMapping {
public:
    PointerMapping() = default;
    PointerMapping(glm::vec2 windowPoints, glm::vec2 drawablePixels)
        : window_(windowPoints), drawable_(drawablePixels) {}

    glm::vec2 fromWindow(float x, float y) const {
        const glm::vec2 scale =
            window_.x > 0.0f && window_.y > 0.0f ? drawable_ / window_ : glm::vec2(1.0f);
        return {x * scale.x, drawable_.y - y * scale.y};
    }
    glm::vec2 fromTouch(float normalisedX, float normalisedY) const {
        return {normalisedX * drawable_.x, (1.0f - normalisedY) * drawable_.y};
    }
    glm::vec2 drawable() const { return drawable_; }

private:
    glm::vec2 window_{1.0f};
    glm::vec2 drawable_{1.0f};
};

}  // namespace frontend
