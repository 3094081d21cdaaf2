// The committed level pack: all 275 files in canonical form, the tutorial levels,
// portrait boards that never shrink, distinct levels and a difficulty that grows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/PackBuilder.h"
#include "levels/Solver.h"

namespace levels {
namespace {

// Level numbers start at 1 and are padded to three digits: 7 gives /levels/007.level under the
// source folder.
std::string packPath(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/levels/%03d.level", number);
    return SNAKEGRID_SOURCE_DIR + std::string(name);
}

// Reads in binary so that line ends reach the comparison unchanged. A file that cannot be opened
// gives an empty string.
std::string textOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class Pack : public testing::Test {
protected:
    // Runs once before the tests of this suite, which share the two lists and only read them. Both
    // lists grow together, so index i in either is level i + 1.
    static void SetUpTestSuite() {
        for (int number = 1; number <= LevelPack::size; ++number) {
            texts.push_back(textOf(packPath(number)));
            levels.push_back(LevelReader::parse(texts.back(), packPath(number)));
        }
    }
    static inline std::vector<std::string> texts;
    static inline std::vector<Level> levels;
};

TEST_F(Pack, EveryFileIsInCanonicalForm) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Written back, a parsed level must give the file's own bytes, so spacing or order that
        // the parser accepts but the writer would not produce fails here.
        EXPECT_EQ(LevelWriter::write(levels[i]), texts[i]) << packPath(static_cast<int>(i) + 1);
    }
}

TEST_F(Pack, TutorialLevelsTeachTheDragWithHands) {
    const int hands[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[i].hands, hands[i]);
        EXPECT_EQ(levels[i].snakes.size(), 1u);
        const SolveResult solution = Solver().solve(levels[i]);
        // Without a solution there may be no last step, and back() on an empty list is undefined.
        ASSERT_TRUE(solution.solved());
        // One straight slide: every step goes the same way.
        const Cell head = levels[i].snakes[0].cells[0];
        const Cell last = solution.steps.back().cell;
        EXPECT_TRUE(head.x == last.x || head.y == last.y);
        EXPECT_LE(solution.par, 3);
    }
    for (std::size_t i = 3; i < levels.size(); ++i) EXPECT_EQ(levels[i].hands, 0);
}

TEST_F(Pack, BoardsArePortraitAndSnakesInVariantOrder) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        EXPECT_LE(level.width, level.height) << i + 1;
        EXPECT_LE(level.width, 9);
        EXPECT_LE(level.height, 12);
        for (std::size_t s = 0; s < level.snakes.size(); ++s) {
            EXPECT_EQ(level.snakes[s].variant, static_cast<int>(s) + 1) << i + 1;
            EXPECT_LE(level.snakes[s].cells.size(), 18u);
        }
    }
}

TEST_F(Pack, BoardsNeverShrink) {
    // The first pair compared is the first two levels after the tutorials; starting one earlier
    // would hold a board against a tutorial board.
    for (std::size_t i = PackBuilder::tutorialLevels + 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].width, levels[i - 1].width) << i + 1;
        EXPECT_GE(levels[i].height, levels[i - 1].height) << i + 1;
    }
}

TEST_F(Pack, LevelsAndTitlesAreAllDifferent) {
    std::set<std::string> bodies;
    std::set<std::string> titles;
    for (const Level& level : levels) {
        Level bare = level;
        // The title is part of the written text, so without this two equal levels with different
        // titles would pass as distinct.
        bare.title.clear();
        EXPECT_TRUE(bodies.insert(LevelWriter::write(bare)).second);
        EXPECT_FALSE(level.title.empty());
        EXPECT_TRUE(titles.insert(level.title).second) << level.title;
    }
}

TEST_F(Pack, UsesEveryExitSideAndSomeExitLeftCells) {
    std::set<Side> sides;
    int withExitLeft = 0;
    for (const Level& level : levels) {
        sides.insert(level.exitSide);
        withExitLeft += level.exitLeft.empty() ? 0 : 1;
    }
    EXPECT_EQ(sides.size(), 4u);
    EXPECT_GT(withExitLeft, 0);
    EXPECT_LT(withExitLeft, 30);
}

TEST_F(Pack, SnakesNeverGetFewerAndTheEndIsHarder) {
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].snakes.size(), levels[i - 1].snakes.size()) << i + 1;
    }
    EXPECT_EQ(levels.back().snakes.size(), 5u);
    // Takes indices, with the end left out: 225, 275 covers levels 226-275, the last fifty, and 3,
    // 53 covers levels 4-53, the first fifty after the three tutorials.
    const auto meanPar = [&](std::size_t from, std::size_t to) {
        double total = 0;
        for (std::size_t i = from; i < to; ++i) total += Solver().solve(levels[i]).par;
        return total / static_cast<double>(to - from);
    };
    EXPECT_GT(meanPar(225, 275), 2 * meanPar(3, 53));
}

// The files are what the pack builder makes; checked on the quick early levels.
TEST_F(Pack, EarlyLevelsAreWhatTheBuilderMakes) {
    // Holding built[i] against texts[i] needs the builder's list to start at level 1. A change in
    // generation or order that alters one of these levels fails here until the files match again.
    const std::vector<GeneratedLevel> built = PackBuilder::build(24, 4);
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(LevelWriter::write(built[i].level), texts[i]) << i + 1;
    }
}

}  // namespace
}  // namespace levels
