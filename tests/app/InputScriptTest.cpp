/*
 * Checks how script text turns into numbered commands, how bad text is reported and where the text
 * may come from. The parsing tests run literal strings through InputScript::parse, then compare
 * the line and the variant held in action, or the exact ScriptError text, with the expected
 * result. The loading tests go through InputScript::load instead, reading real files from a
 * per-test folder or a string put behind std::cin, and expect the same commands and messages as
 * parsing the text directly. Error wording is compared in full, so changing a message means
 * changing its row here.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Turns a rejected script into its message so that tables can compare plain strings. Text that
// parses gives "no error", which matches no expected message and so fails the row. An exception of
// another type is not caught here and fails the calling test.
std::string errorOf(std::string_view text) {
    try {
        InputScript::parse(text);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "no error";
}

// Goes through the whole parser, so the conversion starts from the decimal text and not from a
// double. at(0) and std::get both throw if the line did not give a wait command.
WaitCommand waitOf(std::string_view seconds) {
    const InputScript script = InputScript::parse("wait " + std::string(seconds));
    return std::get<WaitCommand>(script.commands().at(0).action);
}

TEST(InputScript, ReadsEveryCommand) {
    const struct {
        std::string text;
        ScriptAction action;
    } cases[] = {
        {"wait 1.5", WaitCommand{1'500'000'000}},
        {"wait 0", WaitCommand{0}},
        {"wait .25", WaitCommand{250'000'000}},
        {"wait 2.", WaitCommand{2'000'000'000}},
        {"wait 0.000000001", WaitCommand{1}},
        {"frames 12", FramesCommand{12}},
        {"frames 0", FramesCommand{0}},
        {"press 3,4", PressCommand{CellPosition{3, 4}}},
        {"press 0,0", PressCommand{CellPosition{0, 0}}},
        {"press @540.5,960", PressCommand{PixelPosition{540.5, 960}}},
        {"press @-10,20.25", PressCommand{PixelPosition{-10, 20.25}}},
        {"move 1,1", MoveCommand{{CellPosition{1, 1}}}},
        {"move 1,1 1,2 @3.5,4",
         MoveCommand{{CellPosition{1, 1}, CellPosition{1, 2}, PixelPosition{3.5, 4}}}},
        {"release", ReleaseCommand{}},
        {"click PlayButton", ClickCommand{"PlayButton"}},
        {"click \"Play  Button\"", ClickCommand{"Play Button"}},
        {"key A down", KeyCommand{"A", true}},
        {"key Z up", KeyCommand{"Z", false}},
        {"key Space down", KeyCommand{"Space", true}},
        {"key Escape up", KeyCommand{"Escape", false}},
        {"key Left down", KeyCommand{"Left", true}},
        {"key Down up", KeyCommand{"Down", false}},
        {"key Tab down", KeyCommand{"Tab", true}},
        {"key Enter down", KeyCommand{"Enter", true}},
        {"key Backspace up", KeyCommand{"Backspace", false}},
        {"key 0 down", KeyCommand{"0", true}},
        {"key 9 up", KeyCommand{"9", false}},
        {"axis Horizontal -1", AxisCommand{"Horizontal", -1}},
        {"axis Mouse X 0.5", AxisCommand{"Mouse X", 0.5}},
        {"axis\tMouse   Y\t-2.25", AxisCommand{"Mouse Y", -2.25}},
        {"axis \"Mouse X\" 3", AxisCommand{"Mouse X", 3}},
        {"touch began 2,3", TouchCommand{{TouchSample{TouchPhase::Began, CellPosition{2, 3}, 0}}}},
        {"touch moved @1.5,2 4",
         TouchCommand{{TouchSample{TouchPhase::Moved, PixelPosition{1.5, 2}, 4}}}},
        {"touch stationary 0,1 1",
         TouchCommand{{TouchSample{TouchPhase::Stationary, CellPosition{0, 1}, 1}}}},
        {"touch ended 5,5", TouchCommand{{TouchSample{TouchPhase::Ended, CellPosition{5, 5}, 0}}}},
        {"touch canceled 5,5 2",
         TouchCommand{{TouchSample{TouchPhase::Canceled, CellPosition{5, 5}, 2}}}},
        {"quit", QuitCommand{}},
        {"   press 1,2   # after the board appears", PressCommand{CellPosition{1, 2}}},
        {"press 1,2\r", PressCommand{CellPosition{1, 2}}},
        {"\xEF\xBB\xBFrelease", ReleaseCommand{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScript script = InputScript::parse(c.text);
        // Must be an ASSERT, since the next lines index element 0. A wrong count therefore ends
        // the test and the later rows do not run.
        ASSERT_EQ(script.commands().size(), 1u);
        EXPECT_EQ(script.commands()[0].line, 1);
        // Variant equality needs the same alternative as well as the same value, so a cell
        // position never passes for a pixel position with equal numbers.
        EXPECT_TRUE(script.commands()[0].action == c.action);
    }
}

// A long move line comes out in chunks; every position is kept, in order, and
// the line after it is read as its own command.
TEST(InputScript, ALongMoveLineKeepsEveryPositionInOrder) {
    std::string text = "move";
    const int count = 2500;
    // Gives "move 0,0 1,1 ... 6,6 0,7 1,8" and so on. The y value is different for every position,
    // so one that is lost, repeated or out of order shows up in the comparison below.
    for (int i = 0; i < count; ++i) text += " " + std::to_string(i % 7) + "," + std::to_string(i);
    const InputScript script = InputScript::parse(text + "\nrelease\n");
    // Flattens the chunks back into one list, so the test holds for whatever chunk size the parser
    // picks.
    std::vector<CellPosition> positions;
    for (const ScriptCommand& command : script.commands()) {
        if (const auto* move = std::get_if<MoveCommand>(&command.action)) {
            // Each chunk still reports the line it was written on, not a number of its own.
            EXPECT_EQ(command.line, 1);
            for (const ScriptPosition& position : move->positions) {
                // Throws if a position was read as pixels, since the text has no @ in it.
                positions.push_back(std::get<CellPosition>(position));
            }
        }
    }
    // Stops here on a wrong count, because the loop below indexes up to count - 1.
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(positions[i].x, i % 7);
        EXPECT_EQ(positions[i].y, i);
    }
    EXPECT_TRUE(std::holds_alternative<ReleaseCommand>(script.commands().back().action));
    EXPECT_EQ(script.commands().back().line, 2);
}

TEST(InputScript, SkipsCommentsAndBlankLinesButKeepsLineNumbers) {
    const InputScript script = InputScript::parse(
        "# open the first level\n"
        "\n"
        "wait 1\r\n"
        "   \t\n"
        "press 1,1 # the head\n"
        "#release\n"
        "release");
    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].line, 3);
    EXPECT_EQ(script.commands()[1].line, 5);
    EXPECT_EQ(script.commands()[2].line, 7);
    EXPECT_TRUE(std::holds_alternative<ReleaseCommand>(script.commands()[2].action));
    // A script without commands is valid and gives an empty list, not an error.
    EXPECT_TRUE(InputScript::parse("").commands().empty());
    EXPECT_TRUE(InputScript::parse("# nothing\n\n").commands().empty());
}

TEST(InputScript, TouchLinesInARowShareOneFrame) {
    const InputScript script = InputScript::parse(
        "touch began 1,1 0\n"
        "touch began 2,2 1\n"
        "# a comment does not end the group\n"
        "touch stationary @5,5 2\n"
        "frames 0\n"
        "touch ended 1,1 0\n"
        "press 3,3\n"
        "touch began 1,1\n");
    const std::vector<ScriptCommand>& commands = script.commands();
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0],
              (ScriptCommand{1, TouchCommand{{
                                    TouchSample{TouchPhase::Began, CellPosition{1, 1}, 0},
                                    TouchSample{TouchPhase::Began, CellPosition{2, 2}, 1},
                                    TouchSample{TouchPhase::Stationary, PixelPosition{5, 5}, 2},
                                }}}));
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(
        commands[2],
        (ScriptCommand{6, TouchCommand{{TouchSample{TouchPhase::Ended, CellPosition{1, 1}, 0}}}}));
    EXPECT_EQ(commands[3].line, 7);
    EXPECT_EQ(commands[4].line, 8);
    EXPECT_EQ(std::get<TouchCommand>(commands[4].action).samples.size(), 1u);
}

// Messages start with "script:LINE:" and quote the offending text, with control bytes written as a
// percent sign and two hex digits, so ESC becomes %1B. Lines count from 1 and include blank and
// comment lines. A finger may appear once per touch group, and the error names the line of the
// repeat. Parsing goes on after quit, so a bad line behind it is still reported.
TEST(InputScript, ErrorsNameTheLine) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"jump 3", "script:1: unknown command \"jump\""},
        {"Press 1,1", "script:1: unknown command \"Press\""},
        {"wait 1\n\n# c\npress 3;4", "script:4: bad position \"3;4\""},
        {"press -1,2", "script:1: bad position \"-1,2\" (cells are 0 or more)"},
        {"press 1,-2", "script:1: bad position \"1,-2\" (cells are 0 or more)"},
        {"press 1.5,2", "script:1: bad position \"1.5,2\""},
        {"press 1,2,3", "script:1: bad position \"1,2,3\""},
        {"press 1,", "script:1: bad position \"1,\""},
        {"press @1", "script:1: bad position \"@1\""},
        {"press @a,2", "script:1: bad position \"@a,2\""},
        {"press @nan,2", "script:1: bad position \"@nan,2\""},
        {"press @1,inf", "script:1: bad position \"@1,inf\""},
        {"press \x1B[2J\x7F", "script:1: bad position \"%1B[2J%7F\""},
        {"move 1,1 x", "script:1: bad position \"x\""},
        {"press", "script:1: expected \"press POS\", got \"press\""},
        {"press 1,1 2,2", "script:1: expected \"press POS\", got \"press 1,1 2,2\""},
        {"move", "script:1: expected \"move POS [POS ...]\", got \"move\""},
        {"release now", "script:1: expected \"release\", got \"release now\""},
        {"quit 0", "script:1: expected \"quit\", got \"quit 0\""},
        {"wait", "script:1: expected \"wait SECONDS\", got \"wait\""},
        {"wait -1",
         "script:1: bad duration \"-1\" (seconds from 0 to 1000000, at most 9 decimals)"},
        {"wait 1e3",
         "script:1: bad duration \"1e3\" (seconds from 0 to 1000000, at most 9 decimals)"},
        {"wait .", "script:1: bad duration \".\" (seconds from 0 to 1000000, at most 9 decimals)"},
        {"wait 0.0000000001",
         "script:1: bad duration \"0.0000000001\" (seconds from 0 to 1000000, at most 9 "
         "decimals)"},
        {"wait 1000000.5",
         "script:1: bad duration \"1000000.5\" (seconds from 0 to 1000000, at most 9 decimals)"},
        {"wait 1000001",
         "script:1: bad duration \"1000001\" (seconds from 0 to 1000000, at most 9 decimals)"},
        {"frames -3", "script:1: bad frame count \"-3\""},
        {"frames 2.5", "script:1: bad frame count \"2.5\""},
        {"frames 1 2", "script:1: expected \"frames N\", got \"frames 1 2\""},
        {"click", "script:1: expected \"click NAME\", got \"click\""},
        {"click \"\"", "script:1: empty button name"},
        {"key a down",
         "script:1: unknown key \"a\" (A-Z, 0-9, Space, Escape, Left, Right, Up, Down, Tab, Enter, "
         "Backspace, Shift, Ctrl)"},
        {"key Return down",
         "script:1: unknown key \"Return\" (A-Z, 0-9, Space, Escape, Left, Right, Up, Down, Tab, "
         "Enter, Backspace, Shift, Ctrl)"},
        {"key A pressed", "script:1: expected down or up, got \"pressed\""},
        {"key A", "script:1: expected \"key K down|up\", got \"key A\""},
        {"axis Vertical 1", "script:1: unknown axis \"Vertical\" (Horizontal, Mouse X, Mouse Y)"},
        {"axis Mouse 1", "script:1: unknown axis \"Mouse\" (Horizontal, Mouse X, Mouse Y)"},
        {"axis Horizontal", "script:1: expected \"axis NAME VALUE\", got \"axis Horizontal\""},
        {"axis Horizontal fast", "script:1: bad axis value \"fast\""},
        {"axis Horizontal nan", "script:1: bad axis value \"nan\""},
        {"touch start 1,1",
         "script:1: unknown touch phase \"start\" (began, moved, stationary, ended, canceled)"},
        {"touch began 1;1", "script:1: bad position \"1;1\""},
        {"touch began 1,1 -1", "script:1: bad finger id \"-1\""},
        {"touch began 1,1 one", "script:1: bad finger id \"one\""},
        {"touch began", "script:1: expected \"touch PHASE POS [ID]\", got \"touch began\""},
        {"touch began 1,1 0 9",
         "script:1: expected \"touch PHASE POS [ID]\", got \"touch began 1,1 0 9\""},
        {"touch began 1,1\n# same frame\ntouch moved 2,1",
         "script:3: finger 0 is already touching in this frame"},
        {"touch began 1,1 0\ntouch began 1,1 1\ntouch began 1,1 2\ntouch moved 2,1 1",
         "script:4: finger 1 is already touching in this frame"},
        {"press 1,1\nquit\njump", "script:3: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An EXPECT, so one wrong message does not hide the rows after it.
        EXPECT_EQ(errorOf(c.text), c.message);
    }
}

// The line is also available as a number, so callers need not read it out of the message.
TEST(InputScript, ErrorsCarryTheirLine) {
    try {
        InputScript::parse("wait 1\npress 1;1\n");
        // FAIL returns from the test without throwing, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 2);
    }
}

// The product of seconds and fps is rounded to the nearest frame, with halves going up: 0.025 x 60
// = 1.5 gives 2, 2.5 x 1 gives 3, and 0.008 x 60 = 0.48 gives 0. The row 2.05 at 30 fps needs
// exact arithmetic: the true product is 61.5, so 62, but the double nearest to 2.05 lies slightly
// below it and its product would round to 61.
TEST(InputScript, WaitRoundsSecondsTimesFpsExactly) {
    const struct {
        std::string seconds;
        int fps;
        // Needs room for the longest wait at 1000 fps, 1'000'000'000 frames. Multiplying that
        // wait's nanoseconds by the fps gives 10^18, which still fits in 64 signed bits.
        std::int64_t frames;
    } cases[] = {
        {"1", 60, 60},
        {"0.5", 60, 30},
        {"0", 60, 0},
        {"0.01", 60, 1},
        {"0.008", 60, 0},
        {"0.025", 60, 2},
        {"2.05", 30, 62},
        {"2.5", 1, 3},
        {"0.1", 30, 3},
        {"20.55", 60, 1233},
        {"1000000", 1000, 1'000'000'000},
        {"0.000000001", 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds + " s at " + std::to_string(c.fps) + " fps");
        EXPECT_EQ(waitOf(c.seconds).framesFor(c.fps), c.frames);
    }
    EXPECT_DOUBLE_EQ(waitOf("1.25").seconds(), 1.25);
}

// This message is built from a line and a name without parsing anything, and has the same
// "script:LINE:" start as the parse errors.
TEST(InputScript, NoActiveButtonMessageNamesLineAndButton) {
    EXPECT_EQ(InputScript::noActiveButtonMessage(12, "NextButton"),
              "script:12: no active button named \"NextButton\"");
}

// Gives each test a folder named after it, so tests of this fixture do not see each other's files.
class InputScriptFile : public testing::Test {
protected:
    // Binary mode keeps the newline bytes as given. The stream is a temporary that closes at the
    // end of its statement, so the text is on disk before the path is returned.
    std::filesystem::path write(const std::string& text) {
        const std::filesystem::path path = folder / "play.script";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs after the test body even when an assertion ended it early, so a failed test leaves no
    // folder behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Filled in while the fixture is constructed, when googletest has already set the current
    // test. A folder left by an interrupted run is reused, since create_directories accepts one
    // that exists.
    const std::filesystem::path folder = [] {
        const std::filesystem::path made =
            std::filesystem::path(testing::TempDir()) /
            ("input-script-" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(made);
        return made;
    }();
};

TEST_F(InputScriptFile, LoadsAFile) {
    const std::filesystem::path path = write("wait 1\npress 2,3\n");
    const InputScript script = InputScript::load(path.string());
    EXPECT_EQ(script.commands(), InputScript::parse("wait 1\npress 2,3\n").commands());
}

// The message says "script:3:" and not the file's path, the same as for text given to parse.
TEST_F(InputScriptFile, ErrorsInAFileNameTheLine) {
    const std::filesystem::path path = write("wait 1\n\njump\n");
    try {
        InputScript::load(path.string());
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "script:3: unknown command \"jump\"");
    }
}

// A file that cannot be read has no line to blame, so the message goes without a number and line()
// is 0. A directory must be refused as well, not read as an empty script.
TEST_F(InputScriptFile, UnreadableFilesSayWhy) {
    const std::string missing = (folder / "missing.script").string();
    const std::string directory = folder.string();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, "script: cannot read " + missing + ": No such file or directory"},
        {directory, "script: cannot read " + directory + ": Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            InputScript::load(c.path);
            // Records the failure and goes on, where FAIL would skip the remaining row.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(error.line(), 0);
        }
    }
}

// The path "-" stands for standard input and not for a file of that name.
TEST(InputScript, DashReadsStandardInput) {
    std::istringstream input("frames 3\nquit\n");
    std::streambuf* const saved = std::cin.rdbuf(input.rdbuf());
    const InputScript script = InputScript::load("-");
    // Put back before the assertions, which may return early, and before input goes away, since
    // std::cin would otherwise keep pointing at a destroyed buffer.
    std::cin.rdbuf(saved);
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0], (ScriptCommand{1, FramesCommand{3}}));
    EXPECT_EQ(script.commands()[1], (ScriptCommand{2, QuitCommand{}}));
}

}  // namespace
}  // namespace app
