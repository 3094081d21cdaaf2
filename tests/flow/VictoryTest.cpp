// Winning a level: the count, the hand-off, the victory sound and confetti
// 0.35 s later and the window with one emoji and one word 4 s after the win.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "flow/UImanager.h"
#include "promo/AdManager.h"
#include "support/GameFixture.h"

namespace {

const char* oneSnake = R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
)";

int activeChildren(engine::SceneObject* holder) {
    int count = 0;
    for (engine::SceneObject* child : holder->children()) count += child->activeSelf();
    return count;
}

TEST(Victory, TheWholeSequenceRunsOnItsTimeline) {
    GameFixture game(oneSnake);
    game.drag({2, 1}, {3, 1});
    game.frames(1);
    const long won = game.frameOfLog("onlyonce");
    ASSERT_GE(won, 0);
    EXPECT_EQ(game.frameOfLog("1 SnakeEscaped From the Box"), won);
    EXPECT_FALSE(game.object("Confetti")->activeSelf());

    game.runSeconds(4.1);
    EXPECT_EQ(game.frameOfSound("victorySound"), won + 21);
    EXPECT_EQ(game.frameOfSound("victoryPanelSound"), won + 240);
    EXPECT_TRUE(game.object("Confetti")->activeSelf());
    EXPECT_TRUE(game.object("VictoryWindow")->activeInHierarchy());
    EXPECT_EQ(activeChildren(game.object("Emojis")), 1);
    EXPECT_EQ(activeChildren(game.object("GoodWords")), 1);
    EXPECT_EQ(game.traceCount("host ShowBaiAD"), 0);  // no promotion manager
}

TEST(Victory, TheAdvertGoesToTheHostWhenAPromotionManagerExists) {
    GameFixture game(oneSnake);
    game.scene().createObject("AdManager").addComponent<AdManager>();
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    EXPECT_EQ(game.traceCount("host ShowBaiAD"), 1);
}

TEST(Victory, AWinWaitsForTheEndOfAPause) {
    GameFixture game(oneSnake);
    game.press({2, 1});
    game.moveTo({3, 1});
    UImanager::instance->OnPause();  // between the step and the count
    game.release();
    game.runSeconds(5.0);
    EXPECT_GE(game.frameOfLog("1 SnakeEscaped From the Box"), 0);
    EXPECT_LT(game.frameOfLog("onlyonce"), 0);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(3, 1, 0));  // no exit run either
    ASSERT_TRUE(game.click("ResumeButton"));
    game.frames(1);
    EXPECT_GE(game.frameOfLog("onlyonce"), 0);
}

}  // namespace
