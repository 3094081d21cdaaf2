// A levels folder that stops short of the pack (the sandbox): Next on its
// last level leads home through the loading screen, by the button and by
// Enter, while every earlier level still leads on to the next.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "support/GameFixture.h"

namespace {

const char* oneStep = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

void winAndWaitForTheWindow(GameFixture& game) {
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    ASSERT_TRUE(game.object("VictoryWindow")->activeInHierarchy());
}

TEST(FolderEnd, NextOnTheFoldersLastLevelGoesHome) {
    GameFixture game({{6, oneStep}, {7, oneStep}}, 7);
    winAndWaitForTheWindow(game);
    ASSERT_TRUE(game.click("NextButton"));
    game.runSeconds(3.0);
    EXPECT_EQ(game.scene().buildIndex(), 0);
    EXPECT_EQ(game.traceCount("host ShowHome"), 1);
    EXPECT_EQ(game.traceCount("scene load 8"), 0);
    EXPECT_GE(game.frameOfLog("进的Home"), 0);  // by the loading screen's Home route
}

TEST(FolderEnd, EnterOnTheFoldersLastLevelGoesHomeToo) {
    GameFixture game({{7, oneStep}}, 7);
    winAndWaitForTheWindow(game);
    game.tapKey(engine::Key::Enter);
    game.runSeconds(3.0);
    EXPECT_EQ(game.scene().buildIndex(), 0);
}

TEST(FolderEnd, AnEarlierLevelStillLeadsToTheNext) {
    GameFixture game({{6, oneStep}, {7, oneStep}}, 6);
    winAndWaitForTheWindow(game);
    ASSERT_TRUE(game.click("NextButton"));
    game.runSeconds(3.0);
    EXPECT_EQ(game.scene().buildIndex(), 7);
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 7);
    EXPECT_EQ(game.traceCount("host ShowHome"), 0);
}

}  // namespace
