// The victory window is modal: the level's buttons under it take no press.
#include <gtest/gtest.h>

#include "engine/Button.h"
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

}  // namespace
