// Undo and redo of snake steps: every kind of step, an escape and its exit
// run, a left exit, across a restart; off while paused and once won.
#include <gtest/gtest.h>

#include "board/CanMove.h"
#include "board/GameManager.h"
#include "board/SnakeClass.h"
#include "play/PlayHistory.h"
#include "support/GameFixture.h"

namespace {

// Snake 1 stands next to the exit; snake 2 keeps the level from being won.
const char* twoSnakes = R"(snakegrid-level 1
size 5 3
exit 4,1 right
snake 1 3,1 2,1 1,1
snake 2 2,2 1,2 0,2
exit-left 0,0
)";

// Builds the scene path of a piece of a snake; an empty name gives the group that holds the
// pieces. For example, variant 2 with Node0 gives AllSnakes/Snake2Root/Snake2Group/Node0.
std::string part(int variant, const std::string& name) {
    const std::string snake = "AllSnakes/Snake" + std::to_string(variant) + "Root/";
    return name.empty() ? snake + "Snake" + std::to_string(variant) + "Group"
                        : snake + "Snake" + std::to_string(variant) + "Group/" + name;
}

// Board cells sit on whole coordinates, so the tests can compare positions exactly, without a
// tolerance.
glm::vec3 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

class UndoRedo : public ::testing::Test {
protected:
    GameFixture game{twoSnakes};

    // Looks the instance up on each call, so no reference is held across a scene load.
    PlayHistory& history() { return *PlayHistory::instance; }
    SnakeClass& snake(int variant) {
        return *game.component<SnakeClass>("Snake" + std::to_string(variant));
    }
    // Reads the flag of the grid cell itself, which shows whether the board agrees with where the
    // snakes are drawn.
    bool occupied(int x, int y) {
        return game
            .component<CanMove>("AllGrids/Grid " + std::to_string(x) + "," + std::to_string(y))
            ->isOccupied;
    }
    int escapes() { return GameManager::instance->currentPoints; }
};

TEST_F(UndoRedo, AStepIsUndoneAtOnceAndRedone) {
    // The refused step must leave no entry in the history: after the second drag the count is 1,
    // not 2.
    game.drag({2, 2}, {2, 1});  // blocked: snake 1's body
    game.drag({2, 2}, {3, 2});
    ASSERT_EQ(game.position("Snake2"), at(3, 2));
    EXPECT_EQ(history().moves(), 1);

    ASSERT_TRUE(game.click("UndoButton"));
    EXPECT_EQ(game.position("Snake2"), at(2, 2));
    // The object Snake2 stands on the leading cell, SnakeHead on the one behind it and SnakeBody0
    // on the last. Undo has to put back all three, here 2,2, then 1,2, then 0,2.
    EXPECT_EQ(game.position(part(2, "SnakeHead")), at(1, 2));
    EXPECT_EQ(game.position(part(2, "SnakeBody0")), at(0, 2));
    EXPECT_EQ(game.position(part(2, "Node0")), at(2, 2));  // no glide
    EXPECT_EQ(game.position(part(2, "Node2")), at(0, 2));
    EXPECT_EQ(history().moves(), 0);
    // Positions are right straight after the click, but the cells' occupied flags are given two
    // frames to follow.
    game.frames(2);
    EXPECT_TRUE(occupied(0, 2));
    EXPECT_FALSE(occupied(3, 2));
    EXPECT_EQ(game.traceCount("undo"), 1);

    ASSERT_TRUE(game.click("RedoButton"));
    EXPECT_EQ(game.position("Snake2"), at(3, 2));
    EXPECT_EQ(game.position(part(2, "SnakeBody0")), at(1, 2));
    EXPECT_EQ(history().moves(), 1);
    EXPECT_EQ(game.traceCount("redo"), 1);
    EXPECT_FALSE(history().canRedo());
}

// Undo must reverse everything an escape did: the count, the finished state, the hidden group and
// cursor, and the cells of the body. It is pressed only after the exit run has ended and the group
// is off.
TEST_F(UndoRedo, UndoingAnEscapeBringsTheSnakeBackAndUncountsIt) {
    game.drag({3, 1}, {4, 1});
    game.runSeconds(4.0);  // run out and switched off
    ASSERT_EQ(escapes(), 1);
    ASSERT_FALSE(game.object(part(1, ""))->activeSelf());

    game.tapKey(engine::Key::U);
    EXPECT_EQ(escapes(), 0);
    EXPECT_TRUE(game.object(part(1, ""))->activeSelf());
    EXPECT_TRUE(game.object(part(1, "Cursor"))->activeSelf());
    EXPECT_FALSE(snake(1).finished());
    EXPECT_EQ(game.position("Snake1"), at(3, 1));
    EXPECT_EQ(game.position(part(1, "SnakeBody0")), at(1, 1));
    game.runSeconds(3.0);  // nothing left over from the run: no switch-off
    EXPECT_TRUE(game.object(part(1, ""))->activeSelf());

    // It escapes again, counted once.
    game.drag({3, 1}, {4, 1});
    game.runSeconds(0.5);
    EXPECT_EQ(escapes(), 1);
    // Undo takes back the count but not the sound already played, so two escapes give two sounds
    // and still one point.
    EXPECT_EQ(game.soundCount("exitSound"), 2);
}

// One second after the escape the run is past the disable volume and its
// switch-off is pending: the undo drops it with the run.
TEST_F(UndoRedo, UndoingAnEscapeDropsItsPendingSwitchOff) {
    game.drag({3, 1}, {4, 1});
    game.runSeconds(1.0);
    ASSERT_EQ(escapes(), 1);
    ASSERT_TRUE(game.object(part(1, ""))->activeSelf());

    game.tapKey(engine::Key::U);
    ASSERT_EQ(escapes(), 0);
    game.runSeconds(3.0);
    EXPECT_TRUE(game.object(part(1, ""))->activeSelf());
    EXPECT_EQ(game.position("Snake1"), at(3, 1));
}

TEST_F(UndoRedo, RedoingAnEscapeRunsItAgain) {
    game.drag({3, 1}, {4, 1});
    game.runSeconds(1.0);
    // Backspace undoes just as U does, and U with Shift held redoes. Shift is released afterwards
    // so that it does not alter later key presses.
    game.tapKey(engine::Key::Backspace);
    ASSERT_EQ(escapes(), 0);
    game.runtime().input().setKeyHeld(engine::Key::Shift, true);
    game.tapKey(engine::Key::U);
    game.runtime().input().setKeyHeld(engine::Key::Shift, false);
    game.runSeconds(0.5);
    EXPECT_EQ(escapes(), 1);
    EXPECT_TRUE(snake(1).finished());
    // The redone escape counts as the same single move, not as a second one.
    EXPECT_EQ(history().moves(), 1);
}

TEST_F(UndoRedo, ALeftExitIsUndone) {
    game.drag({2, 2}, {3, 2});  // make room, then steer snake 1 round to the left exit
    game.drag({3, 1}, {3, 0});
    game.drag({3, 0}, {2, 0});
    game.drag({2, 0}, {1, 0});
    game.drag({1, 0}, {0, 0});
    game.runSeconds(0.5);
    ASSERT_EQ(escapes(), 1);
    // Confirms that the snake left by the left exit at 0,0, whose escape has its own state to be
    // undone.
    ASSERT_TRUE(snake(1).escapedOnTheSpot());
    game.tapKey(engine::Key::U);
    EXPECT_EQ(escapes(), 0);
    EXPECT_FALSE(snake(1).finished());
    EXPECT_EQ(game.position("Snake1"), at(1, 0));
    // Snake 2 made one step and snake 1 four, five in all; undoing the last leaves four, with
    // snake 1 back at 1,0.
    EXPECT_EQ(history().moves(), 4);
}

// With the pointer resting where the drag ended, the selected snake would
// follow it straight back; undo leaves nothing selected.
TEST_F(UndoRedo, AnUndoneStepStaysUndoneUnderARestingPointer) {
    game.drag({2, 2}, {3, 2});
    game.tapKey(engine::Key::U);
    game.frames(10);
    EXPECT_EQ(game.position("Snake2"), at(2, 2));
}

// A restart is itself an entry in the history. It resets the move count to 0, yet one undo returns
// to the position before it with its two moves, and further undos go on through the earlier steps.
TEST_F(UndoRedo, RestartKeepsTheHistory) {
    game.drag({2, 2}, {3, 2});
    game.drag({3, 2}, {4, 2});
    ASSERT_TRUE(game.click("RestartButton"));
    game.frames(1);
    ASSERT_EQ(game.position("Snake2"), at(2, 2));
    EXPECT_EQ(PlayHistory::instance->moves(), 0);

    ASSERT_TRUE(game.click("UndoButton"));
    EXPECT_EQ(game.position("Snake2"), at(4, 2));
    EXPECT_EQ(game.position(part(2, "SnakeBody0")), at(2, 2));
    EXPECT_EQ(PlayHistory::instance->moves(), 2);
    ASSERT_TRUE(game.click("UndoButton"));
    EXPECT_EQ(game.position("Snake2"), at(3, 2));
    // The first redo repeats the step from 3,2 to 4,2; the second repeats the restart, which puts
    // the snake back at 2,2.
    ASSERT_TRUE(game.click("RedoButton"));
    ASSERT_TRUE(game.click("RedoButton"));  // back to the restarted start
    EXPECT_EQ(game.position("Snake2"), at(2, 2));
}

// Only the level reloaded in the frame that unloads it takes the history:
// another level loaded straight away starts with none.
TEST(UndoRedoCarry, AnotherLevelLoadedInTheSameFrameStartsWithNoHistory) {
    for (const int next : {1, 2}) {
        SCOPED_TRACE(next);
        GameFixture game({{1, twoSnakes}, {2, twoSnakes}}, 1);
        game.drag({2, 2}, {3, 2});
        game.runtime().loadScene(next);
        game.frames(1);
        ASSERT_EQ(game.scene().buildIndex(), next);
        EXPECT_EQ(PlayHistory::instance->canUndo(), next == 1);
    }
}

TEST_F(UndoRedo, RestartCarriesAnEscapeThatUndoBringsBack) {
    game.drag({3, 1}, {4, 1});
    game.runSeconds(1.0);
    ASSERT_TRUE(game.click("RestartButton"));
    game.frames(1);
    ASSERT_EQ(escapes(), 0);
    ASSERT_TRUE(game.click("UndoButton"));
    // The restored escape is checked after half a second of play, and it must be counted again
    // although the restart had set the count to 0.
    game.runSeconds(0.5);
    EXPECT_EQ(escapes(), 1);
    EXPECT_TRUE(snake(1).finished());
}

// Replay mode may load the level just won straight again: a fresh start.
TEST_F(UndoRedo, AWonLevelCarriesNoHistoryIntoADirectReload) {
    game.drag({3, 1}, {4, 1});
    game.drag({2, 2}, {3, 2});
    game.drag({3, 2}, {4, 2});
    // Snake 2 enters the exit cell from above, which also counts as an escape. With both snakes
    // out the level is won.
    game.drag({4, 2}, {4, 1});
    game.runSeconds(4.5);
    ASSERT_EQ(escapes(), 2);
    // Loads the scene directly instead of pressing Restart, so the history has to be dropped
    // because of the win and not because of the way the level was loaded.
    game.runtime().loadScene(1);
    game.frames(2);
    EXPECT_FALSE(PlayHistory::instance->canUndo());
    EXPECT_EQ(PlayHistory::instance->moves(), 0);
}

TEST_F(UndoRedo, OffWhilePausedAndOnceWon) {
    game.drag({2, 2}, {3, 2});
    ASSERT_TRUE(game.click("PauseButton"));
    // The history itself refuses while paused, and the button and the key are then tried
    // separately, since each is its own way in.
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(game.click("UndoButton"));
    game.tapKey(engine::Key::U);
    EXPECT_EQ(game.position("Snake2"), at(3, 2));
    ASSERT_TRUE(game.click("ResumeButton"));
    // The history is asked again one frame after resuming; the step made before the pause must
    // still be there.
    game.frames(1);
    EXPECT_TRUE(history().canUndo());

    game.drag({3, 1}, {4, 1});
    game.runSeconds(0.5);
    game.drag({3, 2}, {4, 2});
    game.drag({4, 2}, {4, 1});
    game.runSeconds(0.5);
    ASSERT_EQ(escapes(), 2);
    // Entries exist at this point, so undo is refused because the level is won, and the key must
    // leave the count at 2.
    EXPECT_FALSE(history().canUndo());
    game.tapKey(engine::Key::U);
    EXPECT_EQ(escapes(), 2);
}

}  // namespace
