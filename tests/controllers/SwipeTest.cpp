// Swipes from touch samples, the class-wide listener list, and the listener
// that opens the axes of the UnitMovement piece for half a second.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "controllers/SwipeDetection.h"
#include "controllers/SwipeLogger.h"
#include "controllers/UnitMovement.h"

namespace engine::test {
namespace {

using Directions = std::vector<SwipeDirection>;

// Builds one touch sample. Tests with a single finger leave the id at 0, and only the two-finger
// test passes another.
Touch sample(TouchPhase phase, glm::vec2 at, int finger = 0) {
    return Touch{finger, phase, at};
}

// Records what the detector reports: swipes_ keeps each direction in order, and last_ keeps the
// most recent record. A listener of the fixture's own fills both.
class SwipeTest : public ControllerFixture {
protected:
    void startSwipes(bool releaseOnly = false, bool withUnit = true) {
        swipes_.clear();
        start([=, this](Scene& scene) {
            SceneObject& detector = scene.createObject("Swipe");
            detection_ = &detector.addComponent<SwipeDetection>();
            detection_->detectSwipeOnlyAfterRelease = releaseOnly;
            detector.addComponent<SwipeLogger>();
            if (withUnit) unit_ = &scene.createObject("Piece").addComponent<UnitMovement>();
            // The subscription is tied to the detector object. The list outlives a scene, so
            // without that tie each further startSwipes() would leave one more recorder behind and
            // swipes would be counted twice.
            SwipeDetection::onSwipe.subscribe(detector.ref(), [this](SwipeData data) {
                swipes_.push_back(data.Direction);
                last_ = data;
            });
        });
    }
    // One touch from `from` to `to`: began, one moved sample, ended.
    void stroke(glm::vec2 from, glm::vec2 to) {
        // Just two samples, Began and Ended, and each touch() call runs one frame. Tests that
        // count frames have to add these two.
        touch({sample(TouchPhase::Began, from)});
        touch({sample(TouchPhase::Ended, to)});
    }
    SwipeDetection* detection_ = nullptr;
    UnitMovement* unit_ = nullptr;
    Directions swipes_;
    SwipeData last_;
};

TEST_F(SwipeTest, StrokesPastTwentyPixelsSwipeByTheirLongerAxis) {
    struct Case {
        glm::vec2 travel;
        Directions expected;
    };
    // The threshold is strict and holds for each axis by itself: {20, 5} is about 20.6 long but
    // does not swipe, since neither axis exceeds 20. Equal travel on both axes counts as
    // horizontal, so {30, 30} is Right.
    const Case cases[] = {{{20, 5}, {}},
                          {{20.5f, 5}, {SwipeDirection::Right}},
                          {{-5, 20}, {}},
                          {{-5, 20.5f}, {SwipeDirection::Up}},
                          {{30, 30}, {SwipeDirection::Right}},
                          {{-30, -30}, {SwipeDirection::Left}},
                          {{10, -40}, {SwipeDirection::Down}},
                          {{-40, 39}, {SwipeDirection::Left}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.travel.x << "," << c.travel.y);
        startSwipes();
        swipes_.clear();
        stroke({500, 500}, glm::vec2(500, 500) + c.travel);
        EXPECT_EQ(swipes_, c.expected);
    }
}

// The record: StartPosition is the latest sample, EndPosition where it began.
TEST_F(SwipeTest, SwipeDataCarriesTheLatestSampleAsStart) {
    // Because of this order the travel is StartPosition minus EndPosition, here +100 in y for a
    // swipe up.
    startSwipes();
    stroke({100, 100}, {100, 200});
    EXPECT_EQ(last_.StartPosition, glm::vec2(100, 200));
    EXPECT_EQ(last_.EndPosition, glm::vec2(100, 100));
}

TEST_F(SwipeTest, ContinuousModeSwipesEveryMovedSamplePastTheThreshold) {
    for (const bool releaseOnly : {false, true}) {
        SCOPED_TRACE(releaseOnly);
        startSwipes(releaseOnly);
        touch({sample(TouchPhase::Began, {100, 100})});
        // Distance is measured from the Began point at 100 and a swipe does not reset it. So 130,
        // 160, 200 and the end at 220 each swipe, which makes four, while 110 is too short. A
        // reset at 200 would leave the last sample only 20 away, not enough to swipe.
        for (float x : {110.0f, 130.0f, 160.0f, 200.0f})
            touch({sample(TouchPhase::Moved, {x, 100})});
        // A stationary sample adds no swipe, although it lies 100 pixels from the start.
        touch({sample(TouchPhase::Stationary, {200, 100})});
        touch({sample(TouchPhase::Ended, {220, 100})});
        EXPECT_EQ(swipes_.size(), releaseOnly ? 1u : 4u);
    }
}

TEST_F(SwipeTest, ASecondFingerDownResetsTheStartForBoth) {
    startSwipes();
    touch({sample(TouchPhase::Began, {100, 100}, 0)});
    // Both fingers share one start point, which the second finger's Began moves to (400, 150).
    // Finger 0 at (120, 100) is then 280 pixels to the left of it, so its small move to the right
    // reads as Left.
    touch({sample(TouchPhase::Moved, {110, 100}, 0), sample(TouchPhase::Began, {400, 150}, 1)});
    touch({sample(TouchPhase::Moved, {120, 100}, 0)});
    ASSERT_EQ(swipes_.size(), 1u);
    EXPECT_EQ(swipes_[0], SwipeDirection::Left);
    EXPECT_EQ(last_.EndPosition, glm::vec2(400, 150));
}

// Each direction raises its own flag, and only that one; its axis closes 0.5 s
// later, and a flag of the other axis is left alone.
TEST_F(SwipeTest, ASwipeOpensItsAxisForHalfASecond) {
    using Flag = bool UnitMovement::*;
    // Pointers to members let one loop check all four flags, so a swipe that raised a second flag
    // would show up too.
    const Flag flags[] = {&UnitMovement::isUp, &UnitMovement::isDown, &UnitMovement::isLeft,
                          &UnitMovement::isRight};
    struct Case {
        glm::vec2 to;
        Flag raised;
        Flag otherAxis;
        const char* log;
    };
    const Case cases[] = {
        {{100, 200}, &UnitMovement::isUp, &UnitMovement::isRight, "Swipe in DirectionUp"},
        {{100, 0}, &UnitMovement::isDown, &UnitMovement::isLeft, "Swipe in DirectionDown"},
        {{0, 100}, &UnitMovement::isLeft, &UnitMovement::isDown, "Swipe in DirectionLeft"},
        {{200, 100}, &UnitMovement::isRight, &UnitMovement::isUp, "Swipe in DirectionRight"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        startSwipes();
        stroke({100, 100}, c.to);
        for (const Flag flag : flags) EXPECT_EQ(unit_->*flag, flag == c.raised);
        EXPECT_TRUE(runtime().log().contains(c.log));
        // Raised by hand, so the cancel has a flag on the other axis that it must leave standing.
        unit_->*c.otherAxis = true;
        // Half a second is 30 frames at 1/60 s: after 28 the flag must still be up, and after 2
        // more it must be down.
        step(28);
        EXPECT_TRUE(unit_->*c.raised);
        step(2);
        EXPECT_FALSE(unit_->*c.raised);
        EXPECT_TRUE(unit_->*c.otherAxis) << "a cancel closes only its own axis";
    }
}

// Each swipe schedules its own cancel: the first one closes the axis that the
// second swipe opened only 0.1 s before.
TEST_F(SwipeTest, TwoSwipesUpFourTenthsApartCloseWithTheFirstCancel) {
    startSwipes();
    // Serves as a control on the other axis: the cancel of an upward swipe must not touch it.
    unit_->isLeft = true;
    stroke({100, 100}, {100, 200});
    const double first = runtime().time();
    // 22 frames plus the 2 that the next stroke takes make 24, which is 0.4 s.
    step(22);
    stroke({100, 100}, {100, 200});
    const double second = runtime().time();
    EXPECT_NEAR(second - first, 0.4, 1e-9);
    // The limit of 120 frames, or 2 s, ends the loop even if the flag stays up, and the time check
    // below then fails. Its tolerance of 0.02 s is a little more than one frame.
    for (int i = 0; i < 120 && unit_->isUp; ++i) step();
    EXPECT_NEAR(runtime().time() - first, 0.5, 0.02);
    EXPECT_TRUE(unit_->isLeft);
    // A vertical cancel closes isDown as well as isUp. Raising isDown by hand gives the second
    // cancel, due 0.9 s after the first swipe, something visible to close.
    unit_->isDown = true;
    for (int i = 0; i < 120 && unit_->isDown; ++i) step();
    EXPECT_NEAR(runtime().time() - second, 0.5, 0.02) << "the second swipe's own cancel";
    EXPECT_EQ(countOfLog("Swipe in DirectionUp"), 2);
}

TEST_F(SwipeTest, WithoutAUnitPieceAListenerDoesNothing) {
    startSwipes(false, false);
    stroke({100, 100}, {300, 100});
    // The test's own listener did get the swipe, so the absent log line is down to there being no
    // unit piece, not to a lost event.
    EXPECT_EQ(swipes_, Directions{SwipeDirection::Right});
    EXPECT_FALSE(runtime().log().contains("Swipe in DirectionRight"));
}

// The list is class-wide: a listener of a destroyed object is never called
// again, and reloading the scene does not grow the list.
TEST_F(SwipeTest, ListenersOfDestroyedObjectsDropOut) {
    startSwipes();
    // Taken after the first load as a baseline, so the test does not depend on how many listeners
    // a scene adds.
    const std::size_t listeners = SwipeDetection::onSwipe.listenerCount();
    for (int load = 0; load < 3; ++load) startSwipes();
    EXPECT_EQ(SwipeDetection::onSwipe.listenerCount(), listeners);
    swipes_.clear();
    // One stroke must give one record and one log line. If the recorders of the earlier loads were
    // still listening, swipes_ would hold four.
    stroke({100, 100}, {300, 100});
    EXPECT_EQ(swipes_.size(), 1u);
    EXPECT_EQ(countOfLog("Swipe in DirectionRight"), 1);
}

}  // namespace
}  // namespace engine::test
