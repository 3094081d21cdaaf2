// Repeats: the same puzzle turned, mirrored, moved or with its snakes renumbered,
// or an earlier one with snakes added that only bring their own steps.
#include <gtest/gtest.h>

#include "levels/LevelReader.h"
#include "levels/RepeatFinder.h"
#include "levels/Solver.h"

namespace levels {
namespace {

// Checks which later levels a finder reports as repeats of an earlier one. Each level is parsed
// from text and solved for its par, and both go to the finder under a name. An add that comes back
// empty makes the level one that later adds can match, so the order of adds decides which name a
// repeat carries.
Level levelOf(const std::string& body) {
    return LevelReader::parse("snakegrid-level 1\n" + body, "test.level");
}

int parOf(const Level& level) {
    return Solver().solve(level).par;
}

// The body on 1,4 bars the direct way, so the head goes round by 2,3 2,2 1,2 1,3 1,4 to 0,4: six
// steps.
const char* const first = "size 4 5\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2\n";

TEST(RepeatFinder, FindsTheSamePuzzleUnderEverySymmetry) {
    struct Case {
        const char* name;
        const char* body;
        bool repeats;
        // Snake numbers as the later level writes them, expected only where repeats is true.
        std::vector<int> added;
    };
    // The quarter turn takes x,y to y-1,x+1: exit 0,4 becomes 3,1 and head 2,4 becomes 3,3. Row 0
    // would land off the board, so a repeat need not match cell for cell.
    const Case cases[] = {
        {"the same", first, true, {}},
        {"turned a half turn", "size 4 5\nexit 3,0 down\nsnake 1 1,0 2,0 2,1 2,2\n", true, {}},
        {"mirrored", "size 4 5\nexit 3,4 up\nsnake 1 1,4 2,4 2,3 2,2\n", true, {}},
        {"turned a quarter on another board",
         "size 4 5\nexit 3,1 right\nsnake 1 3,3 3,2 2,2 1,2\n",
         true,
         {}},
        {"with its snake renumbered", "size 4 5\nexit 0,4 up\nsnake 3 2,4 1,4 1,3 1,2\n", true, {}},
        {"plus a snake that leaves at once",
         "size 4 5\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2\nsnake 2 0,3 0,2 0,1\n",
         true,
         {2}},
        {"with a longer tail", "size 4 5\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2 1,1\n", false, {}},
        {"with a hole beside the snake",
         "size 4 5\nhole 2,3\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2\n",
         false,
         {}},
        {"turned, with a hole beside the snake",
         "size 4 5\nhole 1,2\nexit 3,0 down\nsnake 1 1,0 2,0 2,1 2,2\n",
         false,
         {}},
        {"plus a snake in the way",
         "size 4 5\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2\nsnake 2 2,3 3,3 3,4\n",
         false,
         {}},
    };
    for (const Case& c : cases) {
        // A new finder for each case, or a level kept from an earlier case could be the one
        // matched.
        RepeatFinder finder;
        const Level earlier = levelOf(first);
        ASSERT_FALSE(finder.add("first", earlier, parOf(earlier)));
        const Level level = levelOf(c.body);
        const auto repeat = finder.add("second", level, parOf(level));
        ASSERT_EQ(repeat.has_value(), c.repeats) << c.name;
        if (!repeat) continue;
        EXPECT_EQ(repeat->earlier, "first") << c.name;
        EXPECT_EQ(repeat->added, c.added) << c.name;
    }
}

TEST(RepeatFinder, RemembersOnlyLevelsThatRepeatNothing) {
    RepeatFinder finder;
    const Level level = levelOf(first);
    EXPECT_FALSE(finder.add("a", level, parOf(level)));
    const auto again = finder.add("b", level, parOf(level));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->earlier, "a");
    EXPECT_EQ(finder.add("c", level, parOf(level))->earlier, "a");
}

}  // namespace
}  // namespace levels
