// Listens to swipes and opens an axis of UnitMovement.instance for half a
// second: up or down opens the vertical axis, left or right the horizontal one.
#pragma once

#include "controllers/SwipeData.h"
#include "engine/core/Component.h"

class SwipeLogger : public engine::Component {
public:
    static constexpr double axisOpenSeconds = 0.5;

    std::string_view typeName() const override { return "SwipeLogger"; }
    void onCreate() override;

    // Invoked by name through delayed calls.
    void CancelSwipePosY();
    void CancelSwipePosX();

private:
    void SwipeDetection_OnSwipe(SwipeData data);
};
