// The input state between frames: a key or the button pressed and released
// before one frame is held in that frame and let go in the next.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// What one frame saw of the key U (or the button).
struct Seen {
    bool held = false;
    bool pressed = false;
    // Lets a whole list of frames be compared with one EXPECT_EQ.
    bool operator==(const Seen&) const = default;
};

// Writes are 'd' (down) and 'u' (up); '|' runs a frame.
struct TapCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* writes;
    std::vector<Seen> frames;
};

// GoogleTest finds this by argument lookup and prints the name on a failure, in place of the raw
// bytes of the struct.
void PrintTo(const TapCase& tap, std::ostream* out) {
    *out << tap.name;
}

// Runs a script of writes and collects what each frame saw. The look comes before endFrame, which
// applies a held-back release: "du||" gives {true, true} from the first bar and {false, false}
// from the second. Writes behind the last bar would not be looked at.
template <typename Write, typename Look>
std::vector<Seen> play(const char* writes, Input& input, Write write, Look look) {
    std::vector<Seen> frames;
    for (const char* c = writes; *c != '\0'; ++c) {
        if (*c == '|') {
            frames.push_back(look(input));
            input.endFrame();
        } else {
            write(input, *c == 'd');
        }
    }
    return frames;
}

// In "dud||" the last write is a press, so the second frame is still held; it is not pressed
// again, because the first frame already reported that. "u|" shows that a release without a press
// changes nothing.
const std::vector<TapCase> taps = {
    {"TapWithinAFrame", "du||", {{true, true}, {false, false}}},
    {"HeldForAFrame", "d|u|", {{true, true}, {false, false}}},
    {"TapThenPressedAgain", "dud||", {{true, true}, {true, false}}},
    {"HeldThenLetGo", "d||u|", {{true, true}, {true, false}, {false, false}}},
    {"ReleasedThenTappedAgain", "d|u|du|", {{true, true}, {false, false}, {true, true}}},
    {"UpWhileUp", "u|", {{false, false}}},
};

// Both tests below run the whole table, so a key and the button are held to the same rules.
class InputTaps : public testing::TestWithParam<TapCase> {};

TEST_P(InputTaps, KeyIsSeenForAFrame) {
    Input input;
    const auto frames = play(
        GetParam().writes, input, [](Input& in, bool down) { in.setKeyHeld(Key::U, down); },
        [](const Input& in) {
            return Seen{in.keyHeld(Key::U), in.keyPressedThisFrame(Key::U)};
        });
    EXPECT_EQ(frames, GetParam().frames);
}

TEST_P(InputTaps, ButtonIsSeenForAFrame) {
    Input input;
    const auto frames = play(
        GetParam().writes, input, [](Input& in, bool down) { in.setPointerHeld(down); },
        [](const Input& in) {
            return Seen{in.pointerHeld(), in.pointerPressedThisFrame()};
        });
    EXPECT_EQ(frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Writes, InputTaps, testing::ValuesIn(taps),
                         [](const auto& info) { return std::string(info.param.name); });

// The button's release needs a frame of its own; a key's does not.
TEST(Input, AKeyTappedInTwoFramesInARowIsPressedInBoth) {
    Input input;
    std::vector<bool> pressed;
    for (int frame = 0; frame < 2; ++frame) {
        // The second round presses right after the endFrame that let the first tap go, and is
        // still a new press.
        input.setKeyHeld(Key::U, true);
        input.setKeyHeld(Key::U, false);
        pressed.push_back(input.keyPressedThisFrame(Key::U));
        input.endFrame();
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, true}));
    EXPECT_FALSE(input.keyHeld(Key::U));
}

TEST(Input, ATappedButtonIsReleasedInTheFrameAfterIt) {
    Input input;
    input.setPointerHeld(true);
    // The release is kept back while the press is being shown. endFrame then applies it and
    // reports it for a single frame.
    input.setPointerHeld(false);
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_FALSE(input.pointerReleasedThisFrame());
    input.endFrame();
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    input.endFrame();
    EXPECT_FALSE(input.pointerReleasedThisFrame());
}

TEST(Input, AChordTappedWithinAFrameIsHeldTogether) {
    Input input;
    for (const Key key : {Key::Shift, Key::U}) input.setKeyHeld(key, true);
    // Released in reverse order, yet Shift must still be down when the press of U is read, or the
    // chord would be lost.
    for (const Key key : {Key::U, Key::Shift}) input.setKeyHeld(key, false);
    EXPECT_TRUE(input.keyHeld(Key::Shift));
    EXPECT_TRUE(input.keyPressedThisFrame(Key::U));
    input.endFrame();
    EXPECT_FALSE(input.keyHeld(Key::Shift));
    EXPECT_FALSE(input.keyHeld(Key::U));
}

}  // namespace
}  // namespace engine
