// The Back key finds its buttons by their shortcut marks: it pauses a level,
// resumes it, and leaves a won level alone.
#include "frontend/KeyShortcuts.h"

#include <gtest/gtest.h>

#include "flow/UImanager.h"
#include "support/GameFixture.h"

namespace frontend {
namespace {

// The snake's head at 2,1 is one cell from the exit at 3,1, so a single drag to the right wins the
// level.
const char* const level = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

// The same key does both: the overlay and the manager's flag are checked after each press, with
// one frame run in between to let the press take effect.
TEST(KeyShortcuts, BackPausesAndResumesALevel) {
    GameFixture game(level);
    KeyShortcuts::back(game.runtime());
    game.frames(1);
    EXPECT_TRUE(UImanager::instance->isPaused);
    EXPECT_TRUE(game.object("PauseOverlay")->activeInHierarchy());
    KeyShortcuts::back(game.runtime());
    game.frames(1);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_FALSE(game.object("PauseOverlay")->activeInHierarchy());
}

TEST(KeyShortcuts, TheMarksNotTheNamesFindTheButtons) {
    GameFixture game(level);
    // Each button is renamed just before the press that needs it, so a search by name would find
    // nothing and the pause state would not change.
    game.object("PauseButton")->setName("Renamed");
    KeyShortcuts::back(game.runtime());
    game.frames(1);
    EXPECT_TRUE(UImanager::instance->isPaused);
    game.object("ResumeButton")->setName("Renamed too");
    KeyShortcuts::back(game.runtime());
    game.frames(1);
    EXPECT_FALSE(UImanager::instance->isPaused);
}

TEST(KeyShortcuts, BackLeavesAWonLevelAlone) {
    GameFixture game(level);
    game.drag({2, 1}, {3, 1});
    // Leaves time for the escape and for the victory window to open. Before that the level would
    // still be in play and the key could rightly pause it.
    game.runSeconds(4.2);
    ASSERT_TRUE(game.object("VictoryWindow")->activeInHierarchy());
    KeyShortcuts::back(game.runtime());
    game.frames(1);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(game.traceCount("host ShowPause"), 0);
}

TEST(KeyShortcuts, BackClosesThePromotionPageBeforeItQuitsTheHomeScreen) {
    GameFixture game({{1, level}}, 0);
    game.object("MenuAdPage")->setActive(true);
    KeyShortcuts::back(game.runtime());
    game.frames(1);
    EXPECT_FALSE(game.object("MenuAdPage")->activeSelf());
    EXPECT_FALSE(game.runtime().quitRequested());
    KeyShortcuts::back(game.runtime());
    // Checked without running a frame: the request to quit is made within the call itself.
    EXPECT_TRUE(game.runtime().quitRequested());
}

}  // namespace
}  // namespace frontend
