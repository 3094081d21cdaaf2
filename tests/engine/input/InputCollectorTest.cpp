/*
 * Feeds hand-made events to a collector and checks, frame by frame, what the input state then
 * reports. Events are queued by push; frame() closes the previous frame of the input state and has
 * the collector apply what the new one can take, so a release queued right behind its press stays
 * for the next frame. Mouse, fingers and keys go through the same collector and are read back as a
 * pointer, a touch list, axes and key states. State carries over from frame to frame, so the order
 * of steps in a test or table matters.
 */
#include "engine/input/InputCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = InputEvent::Kind;
using engine::TouchPhase;

InputEvent pointer(Kind kind, float x, float y) {
    return InputEvent{kind, {x, y}};
}

// The id is the raw one carried by the event, such as 501; the input state is expected to report
// small ids of its own instead.
InputEvent finger(Kind kind, std::int64_t id, float x = 0.0f, float y = 0.0f) {
    InputEvent event{kind, {x, y}};
    event.finger = id;
    return event;
}

InputEvent key(Kind kind, engine::Key which) {
    InputEvent event{kind};
    event.key = which;
    return event;
}

// Touches of a frame as "ID:PHASE" words, in list order.
std::string touchesOf(const engine::Input& input) {
    // Indexed by the value of the phase, so the order here must follow the enumerators of
    // TouchPhase.
    static const char* const names[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::string text;
    for (const engine::Touch& touch : input.touches()) {
        if (!text.empty()) text += ' ';
        text += std::to_string(touch.fingerId) + ":" + names[static_cast<int>(touch.phase)];
    }
    return text;
}

class InputCollectorTest : public ::testing::Test {
protected:
    void push(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) collector.push(event);
    }
    // endFrame comes first, so that marks such as "pressed this frame" are cleared before new
    // events set them. What a test reads after this call is the frame just begun.
    void frame() {
        input.endFrame();
        collector.applyFrame(input);
    }

    InputCollector collector;
    engine::Input input;
};

TEST_F(InputCollectorTest, AClickWithinOneFrameStillPressesForAFrame) {
    // The first frame takes the press and leaves the release queued, hence one event pending;
    // applying both at once would hide the click from the game.
    push({pointer(Kind::PointerDown, 10, 20), pointer(Kind::PointerUp, 10, 20)});
    frame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(collector.pending(), 1u);
    frame();
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(collector.pending(), 0u);
}

TEST_F(InputCollectorTest, APressLandsWhereItWasMadeAndTheDragFollowsNextFrame) {
    // The move before the press may share its frame, but the two behind it wait: otherwise the
    // press would be seen at (70, 25) and not at (10, 20).
    push({pointer(Kind::PointerMove, 5, 5), pointer(Kind::PointerDown, 10, 20),
          pointer(Kind::PointerMove, 40, 20), pointer(Kind::PointerMove, 70, 25)});
    frame();
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
    frame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(70, 25));
    // Both waiting moves add up in one frame, counted from the press: 70 - 10 = 60 in x and 25 -
    // 20 = 5 in y.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 60 * InputCollector::mouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 5 * InputCollector::mouseAxisPerPixel);
    // An axis holds the travel of one frame, so a frame without moves brings it back to zero.
    frame();
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST_F(InputCollectorTest, FingersGetPhasesAndTheLowestFreeIdsTheFirstDrivesThePointer) {
    struct Step {
        std::vector<InputEvent> events;
        std::string touches;
        bool held;
        glm::vec2 pointer;
    };
    // Finger 502 gets id 1 and does not move the pointer. When 501 lifts, the pointer goes to (25,
    // 10) and is let go although id 1 is still down. Finger 503 then takes the freed id 0, but
    // stands behind id 1 in the list, and presses the pointer anew. LetGo cancels both touches,
    // which stay listed for that one frame and are gone in the next.
    const std::vector<Step> steps{
        {{finger(Kind::FingerDown, 501, 10, 10)}, "0:began", true, {10, 10}},
        {{}, "0:stationary", true, {10, 10}},
        {{finger(Kind::FingerMove, 501, 20, 10)}, "0:moved", true, {20, 10}},
        {{finger(Kind::FingerDown, 502, 90, 90)}, "0:stationary 1:began", true, {20, 10}},
        {{finger(Kind::FingerMove, 502, 95, 90)}, "0:stationary 1:moved", true, {20, 10}},
        {{finger(Kind::FingerUp, 501, 25, 10)}, "0:ended 1:stationary", false, {25, 10}},
        {{finger(Kind::FingerDown, 503, 50, 50)}, "1:stationary 0:began", true, {50, 50}},
        {{InputEvent{Kind::LetGo}}, "1:canceled 0:canceled", false, {50, 50}},
        {{}, "", false, {50, 50}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const InputEvent& event : steps[i].events) collector.push(event);
        frame();
        EXPECT_EQ(touchesOf(input), steps[i].touches) << "frame " << i;
        EXPECT_EQ(input.pointerHeld(), steps[i].held) << "frame " << i;
        EXPECT_EQ(input.pointerPosition(), steps[i].pointer) << "frame " << i;
    }
}

TEST_F(InputCollectorTest, ATapWithinOneFrameBeginsThenEnds) {
    // The same delay as for a mouse click: the release waits a frame, so that both phases can be
    // seen.
    push({finger(Kind::FingerDown, 7, 30, 30), finger(Kind::FingerUp, 7, 30, 30)});
    frame();
    EXPECT_EQ(touchesOf(input), "0:began");
    EXPECT_TRUE(input.pointerHeld());
    frame();
    EXPECT_EQ(touchesOf(input), "0:ended");
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputCollectorTest, TheMouseWaitsWhileAFingerDrivesThePointer) {
    // The click at (80, 80) comes while the finger holds the pointer, so it neither pulls the
    // pointer from (10, 10) nor keeps it held once the finger has lifted.
    push({finger(Kind::FingerDown, 1, 10, 10), pointer(Kind::PointerDown, 80, 80),
          pointer(Kind::PointerUp, 80, 80)});
    frame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 10));
    push({finger(Kind::FingerUp, 1, 12, 10)});
    frame();
    EXPECT_FALSE(input.pointerHeld());
}

// A desktop has no touch screen: a mouse drag is a touch, so swipes work.
TEST_F(InputCollectorTest, AMouseDragIsATouchToo) {
    push({pointer(Kind::PointerMove, 5, 5)});
    frame();
    EXPECT_EQ(touchesOf(input), "");
    push({pointer(Kind::PointerDown, 10, 20)});
    frame();
    EXPECT_EQ(touchesOf(input), "0:began");
    push({pointer(Kind::PointerMove, 40, 20)});
    frame();
    EXPECT_EQ(touchesOf(input), "0:moved");
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(40, 20));
    push({pointer(Kind::PointerUp, 45, 20)});
    frame();
    EXPECT_EQ(touchesOf(input), "0:ended");
    frame();
    EXPECT_EQ(touchesOf(input), "");
}

// As a lifted finger does, a mouse that lets go leaves the pointer where it
// was: hovering moves the game's pointer neither before a press nor after the
// release, though the mouse axes still count the travel.
TEST_F(InputCollectorTest, AHoveringMouseLeavesThePointerWhereItLetGo) {
    push({pointer(Kind::PointerMove, 5, 5)});
    frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
    push({pointer(Kind::PointerDown, 10, 20), pointer(Kind::PointerMove, 40, 20)});
    frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
    frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(40, 20));
    push({pointer(Kind::PointerUp, 45, 20)});
    frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(45, 20));
    push({pointer(Kind::PointerMove, 300, 400), pointer(Kind::PointerMove, 310, 400)});
    frame();
    EXPECT_FALSE(input.pointerMovedThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(45, 20));
    // The travel is counted from where the button was released, over both hovering moves: 310 - 45
    // = 265.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 265 * InputCollector::mouseAxisPerPixel);
    EXPECT_EQ(touchesOf(input), "");
}

TEST_F(InputCollectorTest, HeldKeysMakeTheHorizontalAxis) {
    struct Step {
        std::vector<InputEvent> events;
        float horizontal;
    };
    // Opposite keys cancel out: D with Left gives 0. Two keys of one side count once, so Left with
    // A stays at -1, and letting go of Left changes nothing while A is still down. The release of
    // A and the press of Right fit in one frame, as they are different keys.
    const std::vector<Step> steps{
        {{key(Kind::KeyDown, engine::Key::D)}, 1.0f},
        {{key(Kind::KeyDown, engine::Key::Left)}, 0.0f},
        {{key(Kind::KeyUp, engine::Key::D)}, -1.0f},
        {{key(Kind::KeyDown, engine::Key::A)}, -1.0f},
        {{key(Kind::KeyUp, engine::Key::Left)}, -1.0f},
        {{key(Kind::KeyUp, engine::Key::A), key(Kind::KeyDown, engine::Key::Right)}, 1.0f},
        {{InputEvent{Kind::LetGo}}, 0.0f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const InputEvent& event : steps[i].events) collector.push(event);
        frame();
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), steps[i].horizontal) << "step " << i;
    }
    // LetGo must release the key itself and not just zero the axis, since its KeyUp may go to
    // another window.
    EXPECT_FALSE(input.keyHeld(engine::Key::Right));
}

TEST_F(InputCollectorTest, AKeyTappedWithinOneFrameIsHeldForAFrame) {
    push({key(Kind::KeyDown, engine::Key::Space), key(Kind::KeyUp, engine::Key::Space)});
    frame();
    EXPECT_TRUE(input.keyHeld(engine::Key::Space));
    frame();
    EXPECT_FALSE(input.keyHeld(engine::Key::Space));
}

// Shift+U sent at once: U is pressed with Shift held, then both let go.
TEST_F(InputCollectorTest, AChordSentAtOnceIsPressedTogether) {
    // Presses of different keys share a frame; the releases wait for the next one, where both are
    // applied.
    push({key(Kind::KeyDown, engine::Key::Shift), key(Kind::KeyDown, engine::Key::U),
          key(Kind::KeyUp, engine::Key::U), key(Kind::KeyUp, engine::Key::Shift)});
    frame();
    EXPECT_TRUE(input.keyHeld(engine::Key::Shift));
    EXPECT_TRUE(input.keyPressedThisFrame(engine::Key::U));
    frame();
    EXPECT_FALSE(input.keyHeld(engine::Key::Shift));
    EXPECT_FALSE(input.keyHeld(engine::Key::U));
}

TEST_F(InputCollectorTest, AKeyTappedTwiceWithinOneFrameIsPressedTwice) {
    const InputEvent down = key(Kind::KeyDown, engine::Key::U);
    const InputEvent up = key(Kind::KeyUp, engine::Key::U);
    // Four events of one key take four frames: pressed, released, pressed, released. The fifth
    // frame shows that nothing is left over.
    push({down, up, down, up});
    std::vector<bool> pressed;
    for (int i = 0; i < 5; ++i) {
        frame();
        pressed.push_back(input.keyPressedThisFrame(engine::Key::U));
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(InputCollectorTest, LosingFocusLetsGoOfTheButton) {
    push({pointer(Kind::PointerDown, 10, 10)});
    frame();
    push({InputEvent{Kind::LetGo}});
    frame();
    EXPECT_FALSE(input.pointerHeld());
    // The late release of a button already let go must not use up a frame: the press behind it is
    // still seen in this one.
    push({pointer(Kind::PointerUp, 10, 10), pointer(Kind::PointerDown, 30, 30)});
    frame();
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(30, 30));
}

}  // namespace
}  // namespace engine
