// The tutorial hands hide on the first drag of levels 1 to 3 only.
#include <gtest/gtest.h>

#include <string>

#include "hints/HandTut.h"
#include "support/GameFixture.h"

namespace {

// Runs one board with two hands under different level numbers and checks which hands show before
// and after the first drag. Only the number given to GameFixture changes the behaviour, as the
// board text stays the same. The second hand starts hidden, so tests that judge it later switch it
// on through HandTut first; otherwise finding it hidden would prove nothing.
const char* withHands = R"(snakegrid-level 1
size 5 5
exit 4,2 right
snake 1 1,2 0,2 0,1
snake 2 3,4 2,4 1,4
hands 2
)";

bool visible(GameFixture& game, const char* name) {
    return game.object(name)->activeInHierarchy();
}

TEST(HandHints, TheFirstHandShowsAndTheSecondWaitsHidden) {
    GameFixture game(withHands, 5);
    EXPECT_TRUE(visible(game, "HandHelper"));
    EXPECT_FALSE(visible(game, "HandHelper2"));
}

class HandsByLevel : public testing::TestWithParam<int> {};

TEST_P(HandsByLevel, LevelsOneAndTwoHideTheFirstHandOnTheFirstDragFrame) {
    GameFixture game(withHands, GetParam());
    HandTut::instance->handHelper2Enable();
    game.press({1, 2});
    game.moveTo({1, 2});
    EXPECT_FALSE(visible(game, "HandHelper"));
    EXPECT_TRUE(visible(game, "HandHelper2"));
}
INSTANTIATE_TEST_SUITE_P(Tutorial, HandsByLevel, testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(HandHints, LevelThreeHidesBothHandsPointFourSecondsAfterTheFirstDrag) {
    GameFixture game(withHands, 3);
    HandTut::instance->handHelper2Enable();
    game.press({1, 2});
    game.moveTo({1, 2});
    // frame() is already one past the frame that just ran, hence the minus one. At 60 frames a
    // second 0.4 s is 24 frames, so the hand still shows at firstDrag + 23.
    const long firstDrag = game.frame() - 1;
    game.frames(23);  // up to frame firstDrag + 23
    EXPECT_TRUE(visible(game, "HandHelper"));
    game.frames(1);
    EXPECT_EQ(game.frame() - 1, firstDrag + 24);
    EXPECT_FALSE(visible(game, "HandHelper"));
    EXPECT_FALSE(visible(game, "HandHelper2"));
}

TEST(HandHints, OtherLevelsNeverTouchTheHands) {
    GameFixture game(withHands, 4);
    game.drag({1, 2}, {{1, 3}, {2, 3}});
    game.runSeconds(1.0);
    EXPECT_TRUE(visible(game, "HandHelper"));
}

}  // namespace
