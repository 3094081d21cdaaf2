// Keyboard play and hints: keys pick and step snakes through the drag step's
// rules; a hint followed to the end wins levels of the pack; a position that
// can no longer be won says so.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "board/GameManager.h"
#include "board/SnakeClass.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TextLabel.h"
#include "levels/LevelReader.h"
#include "levels/Solver.h"
#include "look/Look.h"
#include "play/HintGiver.h"
#include "play/ParCache.h"
#include "play/PlayBar.h"
#include "play/PlayHistory.h"
#include "support/CorridorLevel.h"
#include "support/GameFixture.h"
#include "support/TestData.h"

namespace {

using engine::Key;

std::string packLevel(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "/%03d.level", index);
    std::ifstream file(std::string(SNAKEGRID_SOURCE_DIR) + "/levels" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

glm::vec3 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

bool won() {
    const GameManager* counter = GameManager::instance;
    return counter && counter->currentPoints >= counter->pointsToWin;
}

// Headless frames take microseconds: a search off the frame loop needs real time.
void waitForSearch(GameFixture& game) {
    for (int frame = 0; frame < 20000 && HintGiver::instance->searching(); ++frame) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

constexpr Key sideKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down};

// Asks for a hint, picks the snake it names with its number key and steps it
// with the arrow key it shows; true when the level is won within `limit` hints.
bool playByHints(GameFixture& game, int limit) {
    for (int hint = 0; hint < limit && !won(); ++hint) {
        game.tapKey(Key::H);
        waitForSearch(game);
        engine::SceneObject* arrow = game.object("PlayAids/HintArrow");
        if (!arrow || !arrow->activeSelf()) {
            game.runSeconds(0.5);  // a snake still running out blocks the way
            continue;
        }
        const glm::vec3 head = arrow->position();
        for (int variant = 1; variant <= 5; ++variant) {
            auto* snake = game.component<SnakeClass>("Snake" + std::to_string(variant));
            if (!snake || snake->finished()) continue;
            const glm::vec3 own = snake->object().position();
            if (std::abs(own.x - head.x) < 0.1f && std::abs(own.y - head.y) < 0.1f) {
                game.tapKey(static_cast<Key>(static_cast<int>(Key::Digit0) + variant));
            }
        }
        game.tapKey(sideKeys[engine::Look::of(*arrow)->variant]);
    }
    game.runSeconds(0.5);
    return won();
}

TEST(KeyboardPlay, WinsLevelOne) {
    GameFixture game({{1, packLevel(1)}, {2, packLevel(2)}}, 1);
    EXPECT_TRUE(playByHints(game, 40));
    game.runSeconds(4.5);
    EXPECT_TRUE(game.object("VictoryWindow")->activeSelf());
    game.tapKey(Key::Enter);
    game.runSeconds(3.0);
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 2);
}

TEST(KeyboardPlay, StepsFollowTheDragRules) {
    GameFixture game(R"(snakegrid-level 1
size 5 3
exit 4,1 right
snake 1 3,1 2,1 1,1
snake 2 2,2 1,2 0,2
)");
    game.tapKey(Key::Digit2);
    EXPECT_TRUE(game.object("PlayAids/KeyCursor")->activeSelf());
    EXPECT_EQ(game.position("PlayAids/KeyCursor").x, 2.0f);
    game.tapKey(Key::Down);  // snake 1's body: blocked, with the hit feedback
    EXPECT_EQ(game.position("Snake2"), at(2, 2));
    EXPECT_TRUE(game.component<engine::Animator>("AllSnakes/Snake2Root")->getBool("Hit"));
    game.tapKey(Key::Up);  // the border
    EXPECT_EQ(game.position("Snake2"), at(2, 2));
    game.tapKey(Key::D);
    EXPECT_EQ(game.position("Snake2"), at(3, 2));
    EXPECT_EQ(PlayHistory::instance->moves(), 1);

    // Tab goes on to the next snake; Shift+Tab back.
    game.tapKey(Key::Tab);
    EXPECT_EQ(game.position("PlayAids/KeyCursor").x, 3.0f);
    EXPECT_EQ(game.position("PlayAids/KeyCursor").y, 1.0f);
    game.tapKey(Key::Right);  // snake 1 escapes
    game.runSeconds(0.3);
    EXPECT_EQ(GameManager::instance->currentPoints, 1);
    // The ring moves on to the snake still on the board.
    EXPECT_EQ(game.position("PlayAids/KeyCursor").y, 2.0f);

    game.runtime().input().setKeyHeld(Key::Ctrl, true);
    game.tapKey(Key::Z);
    game.runtime().input().setKeyHeld(Key::Ctrl, false);
    EXPECT_EQ(GameManager::instance->currentPoints, 0);
}

TEST(KeyboardPlay, NothingStepsWhilePaused) {
    GameFixture game(packLevel(1));
    const glm::vec3 start = game.position("Snake1");
    ASSERT_TRUE(game.click("PauseButton"));
    for (Key key : sideKeys) game.tapKey(key);
    EXPECT_EQ(game.position("Snake1"), start);
    game.tapKey(Key::H);
    EXPECT_FALSE(game.object("PlayAids/HintArrow")->activeSelf());
}

class HintedPack : public ::testing::TestWithParam<int> {};

// Every hint is a first step of a shortest solution: followed from the start
// they win in par moves.
TEST_P(HintedPack, FollowingTheHintsWinsTheLevel) {
    GameFixture game(packLevel(GetParam()), GetParam());
    EXPECT_TRUE(playByHints(game, 200)) << "level " << GetParam();
    EXPECT_EQ(PlayHistory::instance->moves(), PlayBar::instance->par()) << "level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Sample, HintedPack, ::testing::Values(1, 2, 3, 20, 64, 118, 184, 240, 275),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The long check: every level of the pack, by hints alone.
TEST(HintedWholePack, EveryLevelIsWonByFollowingTheHints) {
    for (int index = 1; index <= 275; ++index) {
        GameFixture game(packLevel(index), index);
        EXPECT_TRUE(playByHints(game, 300)) << "level " << index;
    }
}

TEST(Hints, TheHintStaysUntilThePlayerMoves) {
    GameFixture game(packLevel(2), 2);
    game.tapKey(Key::H);
    engine::SceneObject* arrow = game.object("PlayAids/HintArrow");
    ASSERT_TRUE(arrow->activeSelf());
    game.frames(30);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(game.traceCount("hint 1 right") + game.traceCount("hint 1 left") +
                  game.traceCount("hint 1 up") + game.traceCount("hint 1 down") +
                  game.traceCount("hint 2 right") + game.traceCount("hint 2 left") +
                  game.traceCount("hint 2 up") + game.traceCount("hint 2 down"),
              1);
    game.tapKey(sideKeys[engine::Look::of(*arrow)->variant]);
    game.tapKey(Key::U);
    EXPECT_FALSE(arrow->activeSelf());
}

// Up from 1,1 is a pocket the snake can never leave; right leads out.
const char* trap = R"(snakegrid-level 1
size 5 3
exit 4,0 right
hole 0,2
hole 2,2
hole 3,2
hole 4,2
snake 1 1,1 0,1 0,0
)";

TEST(Hints, ALostPositionSaysSoAndUndoBringsHope) {
    GameFixture game(trap);
    game.tapKey(Key::Digit1);
    game.tapKey(Key::Up);
    ASSERT_EQ(game.position("Snake1"), at(1, 2));
    game.tapKey(Key::H);
    EXPECT_TRUE(HintGiver::instance->lost());
    EXPECT_TRUE(game.object("Canvas/HintMessage")->activeSelf());
    EXPECT_FALSE(game.object("PlayAids/HintArrow")->activeSelf());
    ASSERT_TRUE(game.click("HintUndoButton"));
    game.frames(1);
    EXPECT_FALSE(game.object("Canvas/HintMessage")->activeSelf());
    EXPECT_EQ(game.position("Snake1"), at(1, 1));
    game.tapKey(Key::H);
    EXPECT_FALSE(HintGiver::instance->lost());
    EXPECT_TRUE(game.object("PlayAids/HintArrow")->activeSelf());
}

// A search too big for the frame's budget goes on off the frame loop and
// shows its hint frames later, as long as the position still stands.
TEST(Hints, ASearchBeyondTheFrameBudgetFinishesLater) {
    GameFixture game(readTestData("wide-search-level.level"), 118);
    HintGiver::instance->stateBudget = 10;
    game.tapKey(Key::H);
    EXPECT_TRUE(HintGiver::instance->searching() ||
                game.object("PlayAids/HintArrow")->activeSelf());
    waitForSearch(game);
    EXPECT_FALSE(HintGiver::instance->searching());
    EXPECT_TRUE(game.object("PlayAids/HintArrow")->activeSelf());
}

// Level 203 a few dozen steps on: its start needs about 213,000 stored
// positions, more than the frame's budget.
const char* beyondTheFrame = R"(snakegrid-level 1
size 8 10
hole 4,5
hole 5,3
hole 2,8
hole 2,3
exit 5,0 down
snake 1 7,8 7,9 6,9 6,8 6,7
snake 2 2,9 3,9 4,9 5,9 5,8 5,7 5,6 4,6 3,6 3,5
snake 3 5,4 4,4 3,4 2,4 2,5 2,6 2,7 1,7 1,6
snake 4 6,5 6,6 7,6 7,5 7,4 7,3 7,2 6,2 5,2 5,1
snake 5 1,5 1,4 0,4 0,5 0,6 0,7 0,8 0,9 1,9
)";

void waitForPar(GameFixture& game) {
    for (int frame = 0; frame < 20000 && PlayBar::instance->par() == 0; ++frame) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A level beyond the frame's budget gets its par from the worker, and the
// move counter shows it once it is known.
TEST(Par, ALevelBeyondTheFrameBudgetGetsItsParOffTheFrameLoop) {
    ParCache::clear();
    GameFixture game(beyondTheFrame, 4);
    EXPECT_TRUE(PlayBar::instance->solvingPar());
    auto* counter = game.component<engine::TextLabel>("Canvas/MoveCounter");
    waitForPar(game);
    EXPECT_EQ(PlayBar::instance->par(), 59);
    game.frames(1);
    EXPECT_EQ(counter->text, "0 moves · par 59");
}

// A level is solved once per content: a restart after its par is known starts
// no search and shows the par from the first frame.
TEST(Par, ARestartFindsTheParKept) {
    ParCache::clear();
    GameFixture game(beyondTheFrame, 4);
    ASSERT_TRUE(PlayBar::instance->solvingPar());
    waitForPar(game);
    ASSERT_EQ(PlayBar::instance->par(), 59);
    ASSERT_TRUE(game.click("RestartButton"));
    game.frames(1);
    EXPECT_FALSE(PlayBar::instance->solvingPar());
    EXPECT_EQ(engine::BackgroundTasks::onThisThread().inFlight(), 0u);
    EXPECT_EQ(PlayBar::instance->par(), 59);
    EXPECT_EQ(game.component<engine::TextLabel>("Canvas/MoveCounter")->text, "0 moves · par 59");
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Once the par's solution is known, each position along it has its hint in
// the frame that asks, with no search, though a search from there needs far
// more than the frame's budget.
TEST(Hints, PositionsOnTheParsSolutionNeedNoSearch) {
    ParCache::clear();
    GameFixture game(beyondTheFrame, 4);
    waitForPar(game);
    ASSERT_EQ(PlayBar::instance->par(), 59);
    engine::SceneObject* arrow = game.object("PlayAids/HintArrow");
    for (int step = 0; step < 3; ++step) {
        game.tapKey(Key::H);
        EXPECT_FALSE(HintGiver::instance->searching()) << "step " << step;
        ASSERT_TRUE(arrow->activeSelf()) << "step " << step;
        const glm::vec3 head = arrow->position();
        for (int variant = 1; variant <= 5; ++variant) {
            const glm::vec3 own = game.position("Snake" + std::to_string(variant));
            if (std::abs(own.x - head.x) < 0.1f && std::abs(own.y - head.y) < 0.1f) {
                game.tapKey(static_cast<Key>(static_cast<int>(Key::Digit0) + variant));
            }
        }
        game.tapKey(sideKeys[engine::Look::of(*arrow)->variant]);
        ASSERT_EQ(PlayHistory::instance->moves(), step + 1);
    }
}

// Five snakes on 8x11, two of them stuck for good in the corridor: the par's
// search walks the others' field up to its limit. Leaving a level, by a
// restart or for home, stops that search at once
// instead of waiting for it: both take a small part of what the search needs.
TEST(Par, LeavingStopsTheParSearch) {
    ParCache::clear();
    const double search = secondsOf([] {
        levels::Solver().solve(
            levels::LevelReader::parse(support::corridorLevel, "corridor.level"));
    });
    GameFixture game(support::corridorLevel, 4);
    ASSERT_TRUE(PlayBar::instance->solvingPar());
    const double restart = secondsOf([&] {
        ASSERT_TRUE(game.click("RestartButton"));
        game.frames(1);
    });
    // Stopped, the search gave nothing to keep: the new start searches again.
    ASSERT_TRUE(PlayBar::instance->solvingPar());
    const double home = secondsOf([&] {
        ASSERT_TRUE(game.click("PauseButton"));
        ASSERT_TRUE(game.click("HomeButton"));
        game.frames(1);
    });
    EXPECT_EQ(game.scene().name(), "Loading");
    EXPECT_EQ(engine::BackgroundTasks::onThisThread().inFlight(), 0u);
    EXPECT_LT(restart, search / 4) << "search " << search << " s";
    EXPECT_LT(home, search / 4) << "search " << search << " s";
}

}  // namespace
