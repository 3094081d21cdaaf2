// Writing levels back as text: the canonical form reads back as the same level,
// and titles that could not survive a reading are refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"

namespace levels {
namespace {

// Reads a level whose lines are out of order, writes it back and compares the text or the level
// read from it. The writer puts keywords in a fixed order and drops comments, but keeps snakes in
// the order given, so snake 2 stays before snake 1. Source lines change on the way, so equality of
// levels cannot depend on them.
constexpr const char* untidy =
    "# hand-edited\n"
    "snakegrid-level 1\n"
    "hands 1   # written early\n"
    "size 6 7\n"
    "snake 2 4,5 3,5 3,4\n"
    "exit 5,3 right\n"
    "swipe 12.25\n"
    "piece follow 0,0 7\n"
    "piece pointer 1,0\n"
    "placement 2,0\n"
    "exit-left 0,6\n"
    "hole 2,3\n"
    "snake 1 1,1 1,2 1,3 0,3\n"
    "title  Spaced   Out \n";

TEST(LevelWriter, WritesTheCanonicalForm) {
    const Level level = LevelReader::parse(untidy, "untidy.level");
    EXPECT_EQ(LevelWriter::write(level),
              "snakegrid-level 1\n"
              "title Spaced   Out\n"
              "size 6 7\n"
              "hole 2,3\n"
              "exit 5,3 right\n"
              "exit-left 0,6\n"
              "snake 2 4,5 3,5 3,4\n"
              "snake 1 1,1 1,2 1,3 0,3\n"
              "piece follow 0,0 7\n"
              "piece pointer 1,0\n"
              "placement 2,0\n"
              "swipe 12.25\n"
              "hands 1\n");
}

TEST(LevelWriter, ReadingTheTextBackGivesTheSameLevel) {
    Level level = LevelReader::parse(untidy, "untidy.level");
    level.swipe->releaseOnly = true;
    // 0.1 has no exact binary form, so the writer must print enough digits for the very same float
    // to come back.
    level.swipe->minDistance = 0.1f;
    const Level again = LevelReader::parse(LevelWriter::write(level), "again.level");
    EXPECT_EQ(again, level);
    EXPECT_EQ(again.swipe->minDistance, 0.1f);
}

TEST(LevelWriter, LeavesTheDefaultSwipeDistanceOut) {
    Level level = LevelReader::parse(untidy, "untidy.level");
    level.swipe = LevelSwipe{};
    const std::string text = LevelWriter::write(level);
    // Newlines on both sides prove that no distance follows the word.
    EXPECT_NE(text.find("\nswipe\n"), std::string::npos);
}

TEST(LevelWriter, RefusesTitlesThatWouldReadBackDifferently) {
    Level level = LevelReader::parse(untidy, "untidy.level");
    // Read back, these would lose text after the #, split into two lines, or lose their outer
    // spaces.
    for (const char* title : {"Hash # Tag", "Two\nLines", " Leading", "Trailing "}) {
        level.title = title;
        EXPECT_THROW(LevelWriter::write(level), std::invalid_argument) << title;
    }
}

}  // namespace
}  // namespace levels
