// Reading level files: a file using every keyword, and each broken rule reported
// with its exact file, line and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/LevelError.h"
#include "levels/LevelReader.h"

namespace levels {
namespace {

// Feeds level texts to LevelReader and compares either the fields of the Level it returns or the
// exact message of the LevelError it throws. The accepted texts come first, then the limits on
// snake cells, pieces and placements, then a table of broken texts that runs as one parameterised
// test. The last tests look at the error's separate fields and at reading from disk. Expected
// positions are written out by hand, so adding or removing a line in a shared text moves the line
// numbers that the tests expect.
constexpr const char* everyKeyword =
    "snakegrid-level 1   # format\n"
    "title Every  Word 下一关   # a comment ends the title\n"
    "\n"
    "size 6 7\n"
    "hole 2,3\n"
    "hole 5,0\n"
    "exit 5,3 right\n"
    "snake 1 1,1 1,2 1,3 0,3\n"
    "snake 2 4,5 3,5 3,4\n"
    "exit-left 0,6\n"
    "hands 2\n"
    "piece touch 0,0\n"
    "piece unit 1,0\n"
    "piece free 2,0\n"
    "piece keys 3,0\n"
    "piece pointer 4,0\n"
    "piece follow 5,1 4\n"
    "placement 4,2\n"
    "swipe release-only 35.5\n";

TEST(LevelReader, ReadsEveryKeyword) {
    const Level level = LevelReader::parse(everyKeyword, "every.level");
    EXPECT_EQ(level.width, 6);
    EXPECT_EQ(level.height, 7);
    EXPECT_EQ(level.holes, (std::vector<Cell>{{2, 3}, {5, 0}}));
    // Cells are column,row counted from 0, so on a board 6 wide column 5 is the last one and
    // touches the right edge.
    EXPECT_EQ(level.exit, (Cell{5, 3}));
    EXPECT_EQ(level.exitSide, Side::Right);
    // ASSERT rather than EXPECT: with a wrong count the test has to stop here, before the lines
    // below index into the vector.
    ASSERT_EQ(level.snakes.size(), 2u);
    EXPECT_EQ(level.snakes[0].variant, 1);
    EXPECT_EQ(level.snakes[0].cells, (std::vector<Cell>{{1, 1}, {1, 2}, {1, 3}, {0, 3}}));
    EXPECT_EQ(level.snakes[0].line, 8);
    EXPECT_EQ(level.snakes[1].variant, 2);
    EXPECT_EQ(level.snakes[1].cells, (std::vector<Cell>{{4, 5}, {3, 5}, {3, 4}}));
    EXPECT_EQ(level.exitLeft, (std::vector<Cell>{{0, 6}}));
    EXPECT_EQ(level.hands, 2);
    // The two spaces inside the title are kept, while those between its last word and the comment
    // sign are dropped.
    EXPECT_EQ(level.title, "Every  Word 下一关");
    using Kind = LevelPiece::Kind;
    // The last field, the line, is 0 in all of these although the parsed pieces carry their real
    // one (17 for the follow piece), so the comparison holds only while equality of pieces leaves
    // the line out.
    const std::vector<LevelPiece> pieces{
        {Kind::Touch, {0, 0}, 0, 0}, {Kind::Unit, {1, 0}, 0, 0},    {Kind::Free, {2, 0}, 0, 0},
        {Kind::Keys, {3, 0}, 0, 0},  {Kind::Pointer, {4, 0}, 0, 0}, {Kind::Follow, {5, 1}, 4, 0}};
    EXPECT_EQ(level.pieces, pieces);
    EXPECT_EQ(level.pieces[5].line, 17);
    EXPECT_EQ(level.placements, (std::vector<Cell>{{4, 2}}));
    ASSERT_TRUE(level.swipe.has_value());
    EXPECT_TRUE(level.swipe->releaseOnly);
    EXPECT_FLOAT_EQ(level.swipe->minDistance, 35.5f);
}

TEST(LevelReader, OptionalPartsTakeTheirDefaults) {
    const Level level = LevelReader::parse(
        "snakegrid-level 1\nsize 3 3\nexit 0,0 down\nsnake 3 1,1 2,1 2,2\nswipe\n", "x.level");
    EXPECT_EQ(level.hands, 0);
    EXPECT_TRUE(level.title.empty());
    EXPECT_TRUE(level.holes.empty() && level.exitLeft.empty() && level.pieces.empty());
    // A bare swipe line is enough to set the optional; its distance then falls back to 20 and
    // release-only stays off.
    ASSERT_TRUE(level.swipe.has_value());
    EXPECT_FALSE(level.swipe->releaseOnly);
    EXPECT_FLOAT_EQ(level.swipe->minDistance, 20);
}

// A level needs at least one snake or one piece. This is the accepted side of that rule; the
// NoSnakeOrPiece case below is the refused one.
TEST(LevelReader, PiecesAloneMakeALevel) {
    const Level level =
        LevelReader::parse("snakegrid-level 1\nsize 2 2\nexit 1,1 up\npiece keys 0,0\n", "p.level");
    EXPECT_TRUE(level.snakes.empty());
    EXPECT_EQ(level.pieces.size(), 1u);
}

TEST(LevelReader, AcceptsWindowsLineEndsAByteOrderMarkAndTabs) {
    // The three bytes of the mark stand before the header word, which must still be recognised as
    // the first word of the file. The last hex escape ends where it should only because the s
    // after it is no hex digit; a text starting with a to f would be swallowed into it.
    const Level level = LevelReader::parse(
        "\xEF\xBB\xBFsnakegrid-level 1\r\nsize\t4 4\r\nexit 3,3 up\r\nsnake 1 0,0 1,0 2,0\r\n",
        "w.level");
    EXPECT_EQ(level.width, 4);
    // The last cell stands right before the carriage return, so it reads as 2,0 only if that
    // character is not taken as part of the word.
    EXPECT_EQ(level.snakes[0].cells.back(), (Cell{2, 0}));
}

// An exit counts as on the edge when only holes lie beyond it; holes may come
// later in the file than the exit.
TEST(LevelReader, ExitMayStandInFrontOfHoles) {
    const Level level = LevelReader::parse(
        "snakegrid-level 1\nsize 5 3\nexit 3,1 right\nhole 4,1\nsnake 1 0,0 0,1 0,2\n", "h.level");
    // With columns 0 to 4, the only cell to the right of 3,1 is 4,1, which is the hole.
    EXPECT_TRUE(level.exitOnEdge());
}

TEST(LevelReader, SnakesMayHaveThirtyCellsButNoMore) {
    // Lays the snake straight along row 0 from column 0. The board is 40 wide so that a 31st cell
    // is still inside it, and the exit is in row 1, off the snake: the length is the only rule
    // that can break.
    const auto snakeOf = [](int cells) {
        std::string text = "snakegrid-level 1\nsize 40 2\nexit 0,1 left\nsnake 1";
        for (int x = 0; x < cells; ++x) text += " " + std::to_string(x) + ",0";
        return text + "\n";
    };
    EXPECT_EQ(LevelReader::parse(snakeOf(30), "s.level").snakes[0].cells.size(), 30u);
    const std::string tooLong = snakeOf(31);
    // Cuts the text down to the snake line, so that an index into it is an index into that line.
    // The header does not match the search, since a g follows its "snake".
    const std::string line = tooLong.substr(tooLong.find("snake 1"));
    // The find gives the zero-based index of the space before the 31st cell; one more reaches the
    // cell and another turns the index into a column counted from 1. Here the text before that
    // space is 7 + 10 x 4 + 20 x 5 = 147 characters long, so the column is 149.
    const auto column = line.find(" 30,0") + 2;
    try {
        LevelReader::parse(tooLong, "s.level");
        FAIL() << "a 31-cell snake was accepted";
    } catch (const LevelError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "s.level:4:" + std::to_string(column) + ": snake 1: more than 30 cells");
    }
}

// Each `piece` and `placement` line costs objects and work in every frame:
// 64 of each make a level, the 65th is an error on its own line.
TEST(LevelReader, PiecesAndPlacementsUpToSixtyFourEach) {
    struct Limit {
        const char* line;
        std::string message;
    };
    const Limit limits[] = {
        {"piece touch", "piece: more than 64 pieces (a level holds at most 64)"},
        {"placement", "placement: more than 64 placements (a level holds at most 64)"},
    };
    for (const Limit& limit : limits) {
        // Each line gets its own cell in row 0, and 64 columns give exactly 64 of them. The 65th
        // line names 64,0, outside the board, so the message expected below also requires the
        // limit to be checked before the cell.
        const auto levelOf = [&](int lines) {
            std::string text = "snakegrid-level 1\nsize 64 2\nexit 63,1 right\n";
            // Placements alone do not make a level, so this case needs one piece as well. It adds
            // one to the line numbers and to the sum of pieces and placements below.
            if (std::string(limit.line) == "placement") text += "piece touch 0,1\n";
            for (int x = 0; x < lines; ++x)
                text += std::string(limit.line) + " " + std::to_string(x) + ",0\n";
            return text;
        };
        const Level level = LevelReader::parse(levelOf(64), "p.level");
        // The 64 lines under test, plus the one extra piece when they are placements.
        EXPECT_EQ(level.pieces.size() + level.placements.size(),
                  std::string(limit.line) == "placement" ? 65u : 64u);
        const int extraLine = std::string(limit.line) == "placement" ? 69 : 68;
        try {
            LevelReader::parse(levelOf(65), "p.level");
            // ADD_FAILURE lets the loop go on to the other limit, where FAIL would leave the test.
            ADD_FAILURE() << "65 '" << limit.line << "' lines were accepted";
        } catch (const LevelError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "p.level:" + std::to_string(extraLine) + ":1: " + limit.message);
        }
    }
}

// One refused text with the whole message expected for it. The name becomes part of a test name,
// so it must be unique and hold only letters, digits and underscores.
struct BadLevel {
    const char* name;
    // A std::string, so that a text can hold a zero byte. Such a literal needs its length given,
    // as the 10 in NulInAKeyword, because the conversion from a plain literal stops at the first
    // zero.
    std::string text;
    std::string message;
};

// These three strings must stay above the table: globals in one file are initialised in the order
// they are written, and the table copies them while it is built.
const std::string head = "snakegrid-level 1\n";
const std::string board = head + "size 6 7\nexit 5,3 right\n";  // lines 1-3
const std::string snake = "snake 1 0,0 0,1 0,2\n";

// Columns count from 1: in "snake 2 4,5 3,5 3,9" the last cell starts at column 17. A missing word
// is placed where it would have begun, one space after the text, so "size 6" gives column 8. A
// missing line is reported on the line after the last one. Rules between two lines may be broken
// by a later line and still name the earlier one, as in SnakeOnHole. Many texts also lack a snake;
// the message is that of the error reported first.
const BadLevel badLevels[] = {
    {"Empty", "", "t:1:1: the first line must be 'snakegrid-level 1'"},
    {"NoHeader", "size 6 7\n", "t:1:1: the first line must be 'snakegrid-level 1'"},
    {"OtherVersion", "snakegrid-level 2\n", "t:1:17: format version 2 is not supported (only 1)"},
    {"NoVersion", "snakegrid-level\n", "t:1:17: snakegrid-level: missing the format version"},
    {"HeaderTwice", head + "snakegrid-level 1\n", "t:2:1: the 'snakegrid-level' line is repeated"},
    {"UnknownKeyword", head + "size 6 7\nwall 1,1\n", "t:3:1: unknown keyword 'wall'"},
    {"IndentedUnknownKeyword", head + "   Size 6 7\n", "t:2:4: unknown keyword 'Size'"},
    {"NulInAKeyword", head + std::string("wa\0ll 1,1\n", 10), "t:2:1: unknown keyword 'wa%00ll'"},
    {"EscapeInANumber", head + "size 6 \x1B[2J\n", "t:2:8: size: '%1B[2J' is not a number"},
    {"SizeMissingRows", head + "size 6\n", "t:2:8: size: missing the number of columns and rows"},
    {"SizeNotANumber", head + "size 6 x\n", "t:2:8: size: 'x' is not a number"},
    {"SizeWithPlus", head + "size +6 7\n", "t:2:6: size: '+6' is not a number"},
    {"SizeTooWide", head + "size 65 7\n", "t:2:6: size: columns 65 is not in 1..64"},
    {"SizeZeroRows", head + "size 6 0\n", "t:2:8: size: rows 0 is not in 1..64"},
    {"SizeExtraWord", head + "size 6 7 8\n", "t:2:10: size: unexpected word '8'"},
    {"SizeTwice", board + "size 6 7\n", "t:4:1: size: given twice (first on line 2)"},
    {"CellBeforeSize", head + "hole 1,1\n", "t:2:6: hole: a cell before the 'size' line"},
    {"BadCell", board + "hole 1;1\n", "t:4:6: hole: '1;1' is not a cell X,Y"},
    {"NegativeCell", board + "hole -1,0\n", "t:4:6: hole: cell -1,0 is outside the 6x7 board"},
    {"HoleTwice", board + "hole 1,1\nhole 1,1\n",
     "t:5:6: hole: cell 1,1 is already a hole (line 4)"},
    {"SnakeOutside", board + "snake 2 4,5 3,5 3,9\n",
     "t:4:17: snake 2: cell 3,9 is outside the 6x7 board"},
    {"SnakeOnHole", board + snake + "hole 0,1\n", "t:4:13: snake 1: cell 0,1 is a hole"},
    {"SnakeVariantTooHigh", board + "snake 6 0,0 0,1 0,2\n",
     "t:4:7: snake: variant 6 is not 1 to 5"},
    {"SnakeVariantTwice", board + snake + "snake 1 2,0 2,1 2,2\n",
     "t:5:7: snake 1: variant 1 is already used on line 4"},
    {"SnakeWithoutVariant", board + "snake\n", "t:4:7: snake: missing the variant"},
    {"SnakeTooShort", board + "snake 1 0,0 0,1\n",
     "t:4:17: snake 1: missing cells: a snake has at least 3"},
    {"SnakeNotConnected", board + "snake 1 0,0 0,1 2,1\n",
     "t:4:17: snake 1: cell 2,1 is not next to 0,1"},
    {"SnakeDiagonal", board + "snake 1 0,0 1,1 2,1\n",
     "t:4:13: snake 1: cell 1,1 is not next to 0,0"},
    {"SnakeCrossesItself", board + "snake 1 0,0 0,1 1,1 1,0 0,0\n",
     "t:4:25: snake 1: cell 0,0 is listed twice"},
    {"SnakesShareACell", board + snake + "snake 2 1,0 1,1 0,1\n",
     "t:5:17: snake 2: cell 0,1 is taken by snake 1 (line 4)"},
    {"SnakeOnExit", board + "snake 1 3,3 4,3 5,3\n", "t:4:17: snake 1: cell 5,3 is the exit cell"},
    {"SnakeOnExitLeftListedLater", board + snake + "exit-left 0,2\n",
     "t:4:17: snake 1: cell 0,2 is an exit-left cell"},
    {"ExitBadSide", head + "size 6 7\nexit 5,3 north\n",
     "t:3:10: exit: side 'north' is not left, right, up or down"},
    {"ExitNotOnEdge", head + "size 6 7\nexit 3,3 right\n" + snake,
     "t:3:6: exit: cell 3,3 is not on the right edge of the board"},
    {"ExitOnHole", head + "size 6 7\nhole 5,3\nexit 5,3 right\n" + snake,
     "t:4:6: exit: cell 5,3 is a hole"},
    {"ExitTwice", board + "exit 0,0 left\n", "t:4:1: exit: given twice (first on line 3)"},
    {"ExitMissingSide", head + "size 6 7\nexit 5,3\n",
     "t:3:10: exit: missing the cell X,Y and the side"},
    {"ExitLeftOnExit", board + snake + "exit-left 5,3\n",
     "t:5:11: exit-left: cell 5,3 is the exit cell"},
    {"ExitLeftTwice", board + "exit-left 0,6\nexit-left 0,6\n",
     "t:5:11: exit-left: cell 0,6 is already listed (line 4)"},
    {"HandsThree", board + snake + "hands 3\n", "t:5:7: hands: 3 is not 1 or 2"},
    {"HandsTwice", board + snake + "hands 1\nhands 1\n",
     "t:6:1: hands: given twice (first on line 5)"},
    {"TitleEmpty", board + snake + "title   # only a comment\n", "t:5:7: title: missing the text"},
    {"TitleTwice", board + "title A\ntitle B\n", "t:5:1: title: given twice (first on line 4)"},
    {"PieceUnknownKind", board + "piece rocket 1,1\n",
     "t:4:7: piece: kind 'rocket' is not touch, unit, free, keys, pointer or follow"},
    {"PieceFollowWithoutLength", board + "piece follow 1,1\n",
     "t:4:18: piece follow: missing the LENGTH"},
    {"PieceFollowLengthZero", board + "piece follow 1,1 0\n",
     "t:4:18: piece follow: length 0 is not in 1..100"},
    {"PieceTouchWithLength", board + "piece touch 1,1 4\n",
     "t:4:17: piece touch: unexpected word '4'"},
    {"PieceOnHole", board + "piece keys 1,1\nhole 1,1\n", "t:4:12: piece keys: cell 1,1 is a hole"},
    {"PlacementOutside", board + "placement 6,0\n",
     "t:4:11: placement: cell 6,0 is outside the 6x7 board"},
    {"SwipeWord", board + "swipe fast\n", "t:4:7: swipe: 'fast' is not a distance"},
    {"SwipeExponent", board + "swipe 1e3\n", "t:4:7: swipe: '1e3' is not a distance"},
    {"SwipeOrder", board + "swipe 20 release-only\n",
     "t:4:10: swipe: unexpected word 'release-only'"},
    {"SwipeTwice", board + "swipe\nswipe\n", "t:5:1: swipe: given twice (first on line 4)"},
    {"NoSize", head, "t:2:1: missing the 'size' line"},
    {"NoExit", head + "size 6 7\n" + snake, "t:4:1: missing the 'exit' line"},
    {"NoSnakeOrPiece", board + "# nothing else\n",
     "t:5:1: missing a 'snake' line (a level needs at least one snake or piece)"},
    // Columns count characters, not bytes: the bad byte is the eighth character.
    {"InvalidUtf8", board + "title \xC3\xA9\xFF\n", "t:4:8: the text is not valid UTF-8"},
    {"LoneContinuationByte", board + "title a\x80\n", "t:4:8: the text is not valid UTF-8"},
    {"EncodedSurrogate", board + "title \xED\xBF\xBF\n", "t:4:7: the text is not valid UTF-8"},
};

class LevelReaderErrors : public testing::TestWithParam<BadLevel> {};

TEST_P(LevelReaderErrors, NamesFileLineAndColumn) {
    try {
        LevelReader::parse(GetParam().text, "t");
        // Reached only when nothing was thrown. Printing the text shows which rule was let
        // through; an exception of another type is not caught here and fails the test by itself.
        FAIL() << "accepted:\n" << GetParam().text;
    } catch (const LevelError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Each table row runs as a test of its own, named after the row, so one wrong message does not
// hide the others.
INSTANTIATE_TEST_SUITE_P(BadInput, LevelReaderErrors, testing::ValuesIn(badLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelReader, ErrorCarriesItsPosition) {
    try {
        LevelReader::parse(board + "snake 2 4,5 3,5 3,9\n", "levels/012.level");
        FAIL();
    } catch (const LevelError& error) {
        // The file is the name handed to parse, unchanged; no such file has to exist, because the
        // text is passed in directly.
        EXPECT_EQ(error.file, "levels/012.level");
        EXPECT_EQ(error.line, 4);
        EXPECT_EQ(error.column, 17);
    }
}

TEST(LevelReader, MissingFileNamesThePath) {
    const std::string path = testing::TempDir() + "/no-such.level";
    try {
        LevelReader::readFile(path);
        FAIL();
    } catch (const LevelError& error) {
        // Nothing was read, so the message has no line or column, only the path and the system's
        // own words for the failure.
        EXPECT_EQ(std::string(error.what()), path + ": cannot read: No such file or directory");
    }
}

TEST(LevelReader, ReadsAFileAndNamesItInErrors) {
    const std::string path = testing::TempDir() + "/bad-reader.level";
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file before it is read back.
    std::ofstream(path) << board << "snake 1 0,0 0,1 9,9\n";
    try {
        LevelReader::readFile(path);
        FAIL();
    } catch (const LevelError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path + ":4:17: snake 1: cell 9,9 is outside the 6x7 board");
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace levels
