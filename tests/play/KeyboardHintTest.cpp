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

Key digitKey(int variant) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + variant);
}

// Asks for a hint, picks the snake it names with its number key and steps it
// with the arrow key it shows; false when no arrow came up.
bool followOneHint(GameFixture& game) {
    game.tapKey(Key::H);
    waitForSearch(game);
    engine::SceneObject* arrow = game.object("PlayAids/HintArrow");
    if (!arrow || !arrow->activeSelf()) return false;
    const glm::vec3 head = arrow->position();
    for (int variant = 1; variant <= 5; ++variant) {
        auto* snake = game.component<SnakeClass>("Snake" + std::to_string(variant));
        if (!snake || snake->finished()) continue;
        const glm::vec3 own = snake->object().position();
        if (std::abs(own.x - head.x) < 0.1f && std::abs(own.y - head.y) < 0.1f) {
            game.tapKey(digitKey(variant));
        }
    }
    game.tapKey(sideKeys[engine::Look::of(*arrow)->variant]);
    return true;
}

// Follows hints until the level is won; true when it is, within `limit` hints.
bool playByHints(GameFixture& game, int limit) {
    for (int hint = 0; hint < limit && !won(); ++hint) {
        if (!followOneHint(game)) game.runSeconds(0.5);  // a snake still running out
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

// The length of a shortest solution from the board as it stands, by the
// level solver; -1 when the position can no longer be won.
int parFromHere() {
    std::vector<int> snakeOf;
    const std::optional<levels::Level> now =
        HintGiver::levelAt(HintGiver::instance->level, PlayHistory::instance->current(), snakeOf);
    if (!now) return -2;
    const levels::SolveResult result = levels::Solver().solve(*now);
    return result.solved() ? result.par : -1;
}

// Steps on no shortest solution where the position has one (the level needs
// as many moves or more after it), else the first step there is, so that the
// hints start away from the level's start and, mostly, off the par's line.
void wanderOff(GameFixture& game, int steps) {
    const auto tryStep = [&game](int variant, Key side) {
        const int moves = PlayHistory::instance->moves();
        game.tapKey(digitKey(variant));
        game.tapKey(side);
        return PlayHistory::instance->moves() != moves;
    };
    for (int done = 0; done < steps; ++done) {
        const int par = parFromHere();
        std::optional<std::pair<int, Key>> legal;
        bool off = false;
        for (int variant = 1; variant <= 5 && !off; ++variant) {
            for (const Key side : sideKeys) {
                if (!tryStep(variant, side)) continue;
                if (parFromHere() >= par) {
                    off = true;
                    break;
                }
                if (!legal) legal.emplace(variant, side);
                game.tapKey(Key::U);
            }
        }
        if (off) continue;
        ASSERT_TRUE(legal) << "no step at all after " << done;
        ASSERT_TRUE(tryStep(legal->first, legal->second));
    }
}

// The hint's promise, from positions of the pack off the par's line: the
// arrow's step leaves a shortest solution one move shorter. The first hint is
// searched, the next ones come from the steps it kept.
TEST(Hints, EachHintIsAFirstStepOfAShortestSolutionFromWhereThePlayerStands) {
    for (const int index : {2, 20, 64}) {
        SCOPED_TRACE(index);
        GameFixture game(packLevel(index), index);
        wanderOff(game, 2);
        for (int hint = 0; hint < 4 && !won(); ++hint) {
            const int par = parFromHere();
            ASSERT_GT(par, 0) << "hint " << hint;
            if (!followOneHint(game)) {
                game.runSeconds(0.5);  // a snake still running out
                continue;
            }
            EXPECT_EQ(parFromHere(), par - 1) << "hint " << hint;
        }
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

// A solution found off the frame loop is kept like one found in the frame:
// the position after its first step has its hint at once. The par's solution
// is dropped first, so that only the search's own steps can answer.
TEST(Hints, ASearchOffTheFrameLoopKeepsItsSolution) {
    GameFixture game(packLevel(118), 118);
    ParCache::clear();
    HintGiver::instance->stateBudget = 10;
    game.tapKey(Key::H);
    ASSERT_TRUE(HintGiver::instance->searching());
    waitForSearch(game);
    ASSERT_TRUE(followOneHint(game));
    ASSERT_EQ(PlayHistory::instance->moves(), 1);
    game.tapKey(Key::H);
    EXPECT_FALSE(HintGiver::instance->searching());
    EXPECT_TRUE(game.object("PlayAids/HintArrow")->activeSelf());
}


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
    GameFixture game(readTestData("beyond-the-frame.level"), 4);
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
    GameFixture game(readTestData("beyond-the-frame.level"), 4);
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
    GameFixture game(readTestData("beyond-the-frame.level"), 4);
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
                game.tapKey(digitKey(variant));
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
