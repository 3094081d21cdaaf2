/*
 * Turns swipes into short-lived permission to move. On creation the component exposes its two
 * cancel operations by name and subscribes to the class-wide swipe event. Each swipe then raises
 * one direction flag on the current UnitMovement, whose drag handler reads it, and schedules the
 * cancel for that axis.
 */
#include "controllers/SwipeLogger.h"

#include <string>

#include "controllers/SwipeDetection.h"
#include "controllers/UnitMovement.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

// Tied to this object: once it is destroyed the class-wide list drops it.
void SwipeLogger::onCreate() {
    // The names here must match the strings passed to invoke below.
    exposeOperation("CancelSwipePosY", [this] { CancelSwipePosY(); });
    exposeOperation("CancelSwipePosX", [this] { CancelSwipePosX(); });
    SwipeDetection::onSwipe.subscribe(object().ref(),
                                      [this](SwipeData data) { SwipeDetection_OnSwipe(data); });
}

// Every swipe schedules its own cancel; none is merged or cancelled.
void SwipeLogger::SwipeDetection_OnSwipe(SwipeData data) {
    UnitMovement* unit = UnitMovement::instance;
    if (!unit) return;
    switch (data.Direction) {
        case SwipeDirection::Up:
            unit->isUp = true;
            invoke("CancelSwipePosY", axisOpenSeconds);
            break;
        case SwipeDirection::Right:
            unit->isRight = true;
            invoke("CancelSwipePosX", axisOpenSeconds);
            break;
        case SwipeDirection::Left:
            unit->isLeft = true;
            invoke("CancelSwipePosX", axisOpenSeconds);
            break;
        case SwipeDirection::Down:
            unit->isDown = true;
            invoke("CancelSwipePosY", axisOpenSeconds);
            break;
    }
    runtime().log().info("Swipe in Direction" + std::string(swipeDirectionName(data.Direction)));
}

// Lowers both vertical flags, whichever swipe scheduled it: after up swipes at 0 and 0.3 seconds,
// the first cancel closes the axis at 0.5.
void SwipeLogger::CancelSwipePosY() {
    if (UnitMovement* unit = UnitMovement::instance) {
        unit->isUp = false;
        unit->isDown = false;
    }
}

void SwipeLogger::CancelSwipePosX() {
    if (UnitMovement* unit = UnitMovement::instance) {
        unit->isRight = false;
        unit->isLeft = false;
    }
}
