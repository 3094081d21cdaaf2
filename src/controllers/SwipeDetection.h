// Turns finger strokes on the touch screen into swipes in four directions and
// raises them on the class-wide onSwipe list. All touches share one pair of
// positions: there is no tracking per finger.
#pragma once

#include <glm/vec2.hpp>

#include "controllers/SwipeData.h"
#include "controllers/SwipeEvent.h"
#include "engine/core/Component.h"

class SwipeDetection : public engine::Component {
public:
    // Starts with one listener that does nothing, so it is never empty.
    static SwipeEvent onSwipe;

    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20.0f;

    std::string_view typeName() const override { return "SwipeDetection"; }
    void tick() override;

    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    bool SwipeDistanceCheckMet() const;
    bool isVerticalSwipe() const;
    void DetectSwipe();
    void SendSwipe(SwipeDirection direction);

private:
    glm::vec2 fingerDownPosition{0.0f};
    glm::vec2 fingerUpPosition{0.0f};
};
