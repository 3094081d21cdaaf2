// The victory window and the pause overlay are modal: the level's buttons under
// them (the top bar and the play bar) take no press.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "flow/UImanager.h"
#include "support/GameFixture.h"

namespace {

TEST(VictoryModal, ThePauseButtonUnderTheWindowIsOutOfReach) {
    GameFixture game("snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n");
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    ASSERT_TRUE(game.object("VictoryWindow")->activeInHierarchy());
    EXPECT_FALSE(game.click("PauseButton"));
    // A press where it is drawn goes to the window, not to it.
    game.pressPixel(game.component<engine::Button>("PauseButton")->screenRect().center());
    game.release();
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(game.traceCount("host ShowPause"), 0);
    EXPECT_TRUE(game.click("NextButton"));  // the window's own buttons work
}

// Drawn on top of the play bar too: its buttons are built after the overlays.
TEST(VictoryModal, WhilePausedOnlyTheOverlaysButtonsTakeAPress) {
    GameFixture game("snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n");
    ASSERT_TRUE(game.click("PauseButton"));
    ASSERT_TRUE(game.object("RulesCard")->activeInHierarchy());  // level 1, a first launch
    for (const char* below :
         {"PauseButton", "SoundButton", "UndoButton", "HintButton", "RulesCloseButton"}) {
        EXPECT_FALSE(game.click(below)) << below;
    }
    const auto* hint = game.component<engine::Button>("HintButton");
    game.pressPixel(hint->screenRect().center());
    game.release();
    EXPECT_EQ(game.traceCount("hint 1 right"), 0);
    EXPECT_TRUE(game.click("ResumeButton"));
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_TRUE(game.click("HintButton"));
    EXPECT_EQ(game.traceCount("hint 1 right"), 1);  // the text the blocked press did not log
}

}  // namespace
