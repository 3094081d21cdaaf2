// The saved game as the flow reads it: damaged or torn stored values still
// give a game that plays, and the replay counter is written in one commit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/media/AudioSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/TextLabel.h"
#include "flow/AudioMainMenu.h"
#include "support/CommitCounter.h"
#include "support/GameFixture.h"

namespace {

constexpr int intMax = std::numeric_limits<int>::max();

const char* oneSnake = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

std::map<int, std::string> everyLevel() {
    std::map<int, std::string> levels;
    for (int index = 1; index <= 275; ++index) levels[index] = oneSnake;
    return levels;
}

engine::PreferencesStore& prefs(GameFixture& game) {
    return game.runtime().prefs();
}

int warningCount(GameFixture& game) {
    int count = 0;
    for (const engine::LogLine& line : game.runtime().log().lines()) {
        count += line.level == engine::LogLevel::Warning;
    }
    return count;
}

// Presses Play on the home screen and waits for the level it leads to.
void playFromHome(GameFixture& game) {
    ASSERT_TRUE(game.click("PlayButton"));
    game.runSeconds(2.2);
}

void winAndPressNext(GameFixture& game) {
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    ASSERT_TRUE(game.click("NextButton"));
}

std::string label(GameFixture& game) {
    return game.component<engine::TextLabel>("LevelLabel")->text;
}

struct StoredLevel {
    const char* name;
    int lastPlayed;
    bool replayMode;
};

// Failures name the case rather than print its bytes.
void PrintTo(const StoredLevel& c, std::ostream* out) {
    *out << c.name;
}

class StoredLevelTest : public ::testing::TestWithParam<StoredLevel> {};

// A "lastplayedlevel" that is no level starts level 1, or a replay level in
// replay mode, with one warning: never a run that ends.
TEST_P(StoredLevelTest, OutsideTheLevelsStartsAPlayableLevel) {
    GameFixture game(everyLevel(), 0);
    prefs(game).setInt("lastplayedlevel", GetParam().lastPlayed);
    prefs(game).setInt("Level", 5);
    if (GetParam().replayMode) {
        prefs(game).setInt("ismaxreached", 1);
        prefs(game).setInt("aftermaxlevel", 280);
    }
    game.relaunch(0);
    playFromHome(game);
    const int index = game.scene().buildIndex();
    if (GetParam().replayMode) {
        EXPECT_GE(index, 20);
        EXPECT_LE(index, 274);
        EXPECT_EQ(label(game), "Level - 280");
    } else {
        EXPECT_EQ(index, 1);
    }
    EXPECT_EQ(warningCount(game), 1);
    EXPECT_GE(
        game.frameOfLog("stored \"lastplayedlevel\" " + std::to_string(GetParam().lastPlayed) +
                        " is not a level; " + "starting level " + std::to_string(index)),
        0);
}

INSTANTIATE_TEST_SUITE_P(Damaged, StoredLevelTest,
                         ::testing::Values(StoredLevel{"PastTheLast", 300, false},
                                           StoredLevel{"Negative", -1, false},
                                           StoredLevel{"TheHomeScreen", 0, false},
                                           StoredLevel{"TheLoadingScreen", 276, false},
                                           StoredLevel{"PastTheLastInReplayMode", 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quitting within the half second after Next on the last level leaves replay
// mode on with no counter: the next launch counts on from 275.
TEST(SavedProgress, AReplayModeWithoutACounterCountsFromTheLastLevel) {
    GameFixture game(everyLevel(), 0);
    prefs(game).setInt("ismaxreached", 1);
    prefs(game).setInt("Level", 275);
    prefs(game).setInt("lastplayedlevel", 275);
    game.relaunch(0);
    playFromHome(game);
    EXPECT_EQ(game.scene().buildIndex(), 275);
    EXPECT_EQ(label(game), "Level - 275");
    winAndPressNext(game);
    game.runSeconds(0.6);
    EXPECT_EQ(prefs(game).getInt("aftermaxlevel"), 276);
    EXPECT_EQ(label(game), "Level - 276");
}

TEST(SavedProgress, TheReplayCounterStopsAtTheLargestInt) {
    GameFixture game(everyLevel(), 0);
    prefs(game).setInt("ismaxreached", 1);
    prefs(game).setInt("aftermaxlevel", intMax);
    game.relaunch(30);
    winAndPressNext(game);
    game.runSeconds(0.6);
    EXPECT_EQ(prefs(game).getInt("aftermaxlevel"), intMax);
    EXPECT_EQ(prefs(game).getInt("Level"), intMax);
    EXPECT_EQ(label(game), "Level - " + std::to_string(intMax));
}

// The frame of the replay routine's write commits once: "aftermaxlevel" and
// "Level" cannot come apart, whenever the game is stopped.
TEST(SavedProgress, TheReplayCounterIsWrittenInOneCommit) {
    const CommitCounter counter;
    GameFixture game(everyLevel(), 0);
    prefs(game).setInt("ismaxreached", 1);
    prefs(game).setInt("aftermaxlevel", 300);
    game.relaunch(30);
    winAndPressNext(game);
    for (int frame = 0; frame < 60 && prefs(game).getInt("aftermaxlevel") == 300; ++frame) {
        const int before = counter.count();
        game.frames(1);
        if (prefs(game).getInt("aftermaxlevel") != 300) {
            EXPECT_EQ(counter.count(), before + 1);
        }
    }
    EXPECT_EQ(prefs(game).getInt("aftermaxlevel"), 301);
    EXPECT_EQ(prefs(game).getInt("Level"), 301);
}

struct StoredEffects {
    const char* name;
    float stored;
    int muteEffects;  // 0 sound on; any other value muted
    float afterAPress;
};

// Failures name the case rather than print its bytes.
void PrintTo(const StoredEffects& c, std::ostream* out) {
    *out << c.name;
}

class StoredEffectsTest : public ::testing::TestWithParam<StoredEffects> {};

// The stored flag is truncated toward zero. Only 0 and 1 answer the switch; a
// NaN (kept as NULL) reads as muted and is no undefined cast.
TEST_P(StoredEffectsTest, IsTruncatedTowardZero) {
    const StoredEffects& c = GetParam();
    GameFixture game(everyLevel(), 0);
    prefs(game).setFloat("Effects", c.stored);
    game.relaunch(0);
    const AudioMainMenu* menu = AudioMainMenu::instance;
    EXPECT_EQ(menu->muteEffects, c.muteEffects);
    const bool muted = c.muteEffects != 0;
    EXPECT_EQ(game.object("SoundOff")->activeSelf(), muted);
    EXPECT_EQ(game.object("SoundOn")->activeSelf(), !muted);
    EXPECT_EQ(game.runtime().audio().mixer("Effects").getFloat("VolumeEffects"),
              muted ? -80.0f : 0.0f);
    ASSERT_TRUE(game.click("SoundButton"));
    const float after = prefs(game).getFloat("Effects");
    if (std::isnan(c.afterAPress)) {
        EXPECT_TRUE(std::isnan(after));
    } else {
        EXPECT_EQ(after, c.afterAPress);
    }
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, StoredEffectsTest,
    ::testing::Values(
        StoredEffects{"MinusAHalf", -0.5f, 0, 1.0f}, StoredEffects{"JustBelowOne", 0.99f, 0, 1.0f},
        StoredEffects{"One", 1.0f, 1, 0.0f}, StoredEffects{"TwoAndAHalf", 2.5f, 2, 2.5f},
        StoredEffects{"NaN", nan, 1, 0.0f}, StoredEffects{"Infinity", infinity, intMax, infinity},
        StoredEffects{"TwoToTheThirtyOne", 2147483648.0f, intMax, 2147483648.0f},
        StoredEffects{"MinusInfinity", -infinity, std::numeric_limits<int>::min(), -infinity}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
