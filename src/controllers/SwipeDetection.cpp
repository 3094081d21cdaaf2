/*
 * Samples the touches each tick and turns their travel from the starting point into swipe events.
 * A Began sample sets both positions, later samples move only fingerDownPosition, and DetectSwipe
 * compares the two before SendSwipe raises the result.
 */
#include "controllers/SwipeDetection.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

// Static initialization runs this lambda once, so the list is shared by every instance of the
// component.
SwipeEvent SwipeDetection::onSwipe = [] {
    SwipeEvent event;
    event.subscribe([](SwipeData) {});
    return event;
}();

void SwipeDetection::tick() {
    for (const engine::Touch& touch : runtime().input().touches()) {
        // Setting both points makes the travel zero, so an earlier touch leaves no distance
        // behind.
        if (touch.phase == engine::TouchPhase::Began) {
            fingerUpPosition = touch.position;
            fingerDownPosition = touch.position;
        }
        if (!detectSwipeOnlyAfterRelease && touch.phase == engine::TouchPhase::Moved) {
            fingerDownPosition = touch.position;
            DetectSwipe();
        }
        // Runs in either mode, so a stroke that already raised swipes while moving can raise one
        // more on release.
        if (touch.phase == engine::TouchPhase::Ended) {
            fingerDownPosition = touch.position;
            DetectSwipe();
        }
    }
}

float SwipeDetection::VerticalMovementDistance() const {
    return std::abs(fingerDownPosition.y - fingerUpPosition.y);
}

float SwipeDetection::HorizontalMovementDistance() const {
    return std::abs(fingerDownPosition.x - fingerUpPosition.x);
}

bool SwipeDetection::SwipeDistanceCheckMet() const {
    // Each axis is tested alone and strictly: with a threshold of 20, travel of (15, 15) does not
    // count, although its diagonal is about 21.2.
    return VerticalMovementDistance() > minDistanceForSwipe ||
           HorizontalMovementDistance() > minDistanceForSwipe;
}

bool SwipeDetection::isVerticalSwipe() const {
    // Equal travel on both axes counts as horizontal.
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

// The start point is not reset after a swipe: every later sample of the same
// touch still past the threshold raises another one.
void SwipeDetection::DetectSwipe() {
    if (!SwipeDistanceCheckMet()) return;
    if (isVerticalSwipe()) {
        SendSwipe(fingerDownPosition.y - fingerUpPosition.y > 0 ? SwipeDirection::Up
                                                                : SwipeDirection::Down);
    } else {
        SendSwipe(fingerDownPosition.x - fingerUpPosition.x > 0 ? SwipeDirection::Right
                                                                : SwipeDirection::Left);
    }
}

void SwipeDetection::SendSwipe(SwipeDirection direction) {
    onSwipe.raise(SwipeData{fingerDownPosition, fingerUpPosition, direction});
}
