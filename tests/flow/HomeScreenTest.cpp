// The home screen's Play button, continuing after a relaunch, and the sound
// switch shared by the home screen and the levels.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Scene.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSystem.h"
#include "engine/store/PreferencesStore.h"
#include "flow/HitSoundController.h"
#include "flow/LevelManager.h"
#include "flow/Play.h"
#include "support/GameFixture.h"
#include "support/LogLines.h"

namespace {

// Drives the home screen, and the sound switch on both screens, by clicking buttons in a simulated
// game and reading back the scene, the stored preferences, the mixer and the trace log. Most tests
// build a GameFixture on a chosen scene, press something, run enough simulated time for the
// delayed scene load, then check where the game landed. Tests about stored state write the
// preferences first and then relaunch, because the values under test are read when a scene starts.
// The boards are one-move levels: dragging the snake's head from 2,1 onto the exit at 3,1 wins.
std::string level() {
    return "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";
}

std::map<int, std::string> levels() {
    return {{1, level()}, {2, level()}, {3, level()}};
}

// Reads the level straight from the mixer, where 0 is full sound and -80 is muted. The stored
// "Effects" flag runs the other way: 1 means muted and 0 means sound on.
float effectsLevel(GameFixture& game) {
    return game.runtime().audio().mixer("Effects").getFloat("VolumeEffects");
}

TEST(HomeScreen, PlayWithoutProgressStartsLevelOne) {
    GameFixture game(levels(), 0);
    ASSERT_TRUE(game.click("PlayButton"));
    EXPECT_EQ(game.soundCount("ClickSound"), 1);
    game.frames(1);
    EXPECT_EQ(game.scene().name(), "Loading");
    // The loading screen waits two seconds before it loads its target, so 2.1 seconds is just
    // enough to land in the level.
    game.runSeconds(2.1);
    EXPECT_EQ(game.scene().buildIndex(), 1);
}

TEST(HomeScreen, PlayContinuesAtTheLastLevelPlayedAfterARelaunch) {
    GameFixture game(levels(), 2);
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    ASSERT_TRUE(game.click("NextButton"));
    // Next takes about 2.5 seconds, half a second before the loading screen and two seconds on it,
    // so 3.0 leaves a margin.
    game.runSeconds(3.0);
    ASSERT_EQ(game.scene().buildIndex(), 3);

    game.relaunch(0);
    ASSERT_TRUE(game.click("PlayButton"));
    game.runSeconds(2.1);
    EXPECT_EQ(game.scene().buildIndex(), 3);
}

// The continue route loads "lastplayedlevel", whatever "Level" says.
TEST(HomeScreen, ContinueLoadsTheLastLevelPlayedNotTheNextOne) {
    GameFixture game(levels(), 0);
    game.runtime().prefs().setInt("Level", 3);
    // The two keys differ on purpose: landing on 2 rather than 3 shows which one the route used.
    game.runtime().prefs().setInt("lastplayedlevel", 2);
    game.relaunch(0);
    ASSERT_TRUE(game.click("PlayButton"));
    EXPECT_EQ(LevelManager::lastNum, LevelManager::StartRequest::lastPlay);
    game.runSeconds(2.1);
    EXPECT_EQ(game.scene().buildIndex(), 2);
}

// One row of the progress table: the three stored values and, in progress, the number expected
// from them. The name becomes the test's suffix, so it must be unique and use only characters
// valid in a test name.
struct Progress {
    const char* name;
    int isMaxReached;
    int level;
    int afterMaxLevel;
    int progress;
};

// Failures name the case rather than print its bytes.
void PrintTo(const Progress& c, std::ostream* out) {
    *out << c.name;
}

class ProgressTest : public ::testing::TestWithParam<Progress> {};

// The progress number comes from "Level" outside replay mode, from
// "aftermaxlevel" in it (any non-zero "ismaxreached"), and in replay mode
// never reads below the last level.
TEST_P(ProgressTest, TheHomeScreenReadsTheKeyOfItsMode) {
    const Progress& c = GetParam();
    GameFixture game(levels(), 0);
    game.runtime().prefs().setInt("ismaxreached", c.isMaxReached);
    game.runtime().prefs().setInt("Level", c.level);
    game.runtime().prefs().setInt("aftermaxlevel", c.afterMaxLevel);
    // The first launch ran before the keys were written, so a second one is needed for
    // LevelManager to start with them in place.
    game.relaunch(0);
    EXPECT_EQ(game.component<LevelManager>("LevelManager")->lastPlayedLevel, c.progress);
}

// Each row gives the key that must be ignored a different value, so a mix-up shows. "Normal"
// stores 9 and 300 with the flag at 0 and expects 9; "Replay" stores 0 and 300 with the flag at 1
// and expects 300. In "ReplayWithoutACounter" the counter is 0, so the floor of 275 applies
// instead of the 9 in "Level".
INSTANTIATE_TEST_SUITE_P(Modes, ProgressTest,
                         ::testing::Values(Progress{"Normal", 0, 9, 300, 9},
                                           Progress{"NormalWithoutProgress", 0, 0, 300, 0},
                                           Progress{"Replay", 1, 0, 300, 300},
                                           Progress{"ReplayAnyNonZero", 2, 9, 301, 301},
                                           Progress{"ReplayWithoutACounter", 1, 9, 0, 275}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HomeScreen, ThePlayComponentClicksAndLoadsTheNextSceneHalfASecondLater) {
    GameFixture game(levels(), 0);
    auto& play = game.scene().createObject("Play").addComponent<Play>();
    play.GoToLevels();  // between frames: it counts to the last one
    EXPECT_EQ(game.soundCount("ClickSound"), 1);
    const long pressed = game.frame() - 1;
    game.runSeconds(0.6);
    EXPECT_EQ(game.scene().buildIndex(), 1);
    // Half a second at 60 frames a second is 30 frames, counted from the frame the press belongs
    // to.
    EXPECT_EQ(game.frameOfLog("scene load 1"), pressed + 30);
}

TEST(HomeScreen, MoreGamesCallsTheHostWithoutAClick) {
    GameFixture game(levels(), 0);
    ASSERT_TRUE(game.click("MoreGamesButton"));
    // A frame of 0 or later means the line was logged; the frame number itself doesn't matter
    // here.
    EXPECT_GE(game.frameOfLog("更多精彩"), 0);
    EXPECT_EQ(game.traceCount("host MoreGame"), 1);
    EXPECT_EQ(game.soundCount("ClickSound"), 0);
}

TEST(SoundSwitch, AnEmptyStoreStartsWithSoundOn) {
    GameFixture game(levels(), 1);
    EXPECT_TRUE(game.object("SoundOn")->activeSelf());
    EXPECT_FALSE(game.object("SoundOff")->activeSelf());
    EXPECT_EQ(effectsLevel(game), 0.0f);
}

TEST(SoundSwitch, MutingInALevelShowsMutedOnTheHomeScreenAndAfterARelaunch) {
    GameFixture game(levels(), 1);
    ASSERT_TRUE(game.click("SoundButton"));
    EXPECT_TRUE(game.object("SoundOff")->activeSelf());
    EXPECT_FALSE(game.object("SoundOn")->activeSelf());
    EXPECT_EQ(effectsLevel(game), -80.0f);
    // The flag is stored at the press itself, which is what lets the home screen and the relaunch
    // below start muted.
    EXPECT_EQ(game.runtime().prefs().getFloat("Effects"), 1.0f);
    EXPECT_EQ(game.traceCount("mixer VolumeEffects -80"), 1);
    ASSERT_TRUE(game.click("PauseButton"));
    ASSERT_TRUE(game.click("HomeButton"));
    game.runSeconds(2.1);
    ASSERT_EQ(game.scene().buildIndex(), 0);
    EXPECT_TRUE(game.object("SoundOff")->activeSelf());
    EXPECT_FALSE(game.object("SoundOn")->activeSelf());

    game.relaunch(0);
    EXPECT_TRUE(game.object("SoundOff")->activeSelf());
    EXPECT_EQ(effectsLevel(game), -80.0f);
}

TEST(SoundSwitch, TwoPressesComeBackAndEachClicks) {
    GameFixture game(levels(), 1);
    ASSERT_TRUE(game.click("SoundButton"));
    ASSERT_TRUE(game.click("SoundButton"));
    EXPECT_TRUE(game.object("SoundOn")->activeSelf());
    EXPECT_FALSE(game.object("SoundOff")->activeSelf());
    EXPECT_EQ(effectsLevel(game), 0.0f);
    EXPECT_EQ(game.runtime().prefs().getFloat("Effects"), 0.0f);
    EXPECT_EQ(game.soundCount("clickSound"), 2);
}

// On both screens each press plays the click before the mixer changes.
TEST(SoundSwitch, TheClickComesBeforeTheMixerChange) {
    // The two screens use sound names that differ only in the case of the first letter, so the
    // expected name travels with the scene index.
    for (const auto& [scene, click] : {std::pair{0, "ClickSound"}, std::pair{1, "clickSound"}}) {
        SCOPED_TRACE(scene);
        GameFixture game(levels(), scene);
        // Taken after the launch, so that sound or mixer lines logged while the scene started stay
        // out of the comparison.
        const std::size_t from = game.runtime().log().lines().size();
        ASSERT_TRUE(game.click("SoundButton"));
        ASSERT_TRUE(game.click("SoundButton"));
        const std::string sound = std::string("sound ") + click;
        EXPECT_EQ(logLinesStartingWith(game.runtime().log(), {"sound ", "mixer "}, from),
                  (std::vector<std::string>{sound, "mixer VolumeEffects -80", sound,
                                            "mixer VolumeEffects 0"}));
    }
}

TEST(Sounds, TheHitSoundControllerPlaysTheLevelsHitSound) {
    GameFixture game(levels(), 1);
    auto& controller = game.scene().createObject("Bumper").addComponent<HitSoundController>();
    controller.Hit();
    controller.Hit();
    EXPECT_EQ(game.soundCount("hitSound"), 2);
    // Hit() runs between frames here, so its sounds are logged under the last completed frame, one
    // less than the current number.
    EXPECT_EQ(game.frameOfSound("hitSound"), game.frame() - 1);
}

// With 2.5 stored, the switch shows muted, yet a press matches neither state: no click is played,
// the icon stays and the stored value is left as it was.
TEST(SoundSwitch, AStoredFlagOtherThanZeroOrOneStartsMutedAndIgnoresPresses) {
    GameFixture game(levels(), 0);
    game.runtime().prefs().setFloat("Effects", 2.5f);
    game.relaunch(1);
    EXPECT_TRUE(game.object("SoundOff")->activeSelf());
    ASSERT_TRUE(game.click("SoundButton"));
    EXPECT_TRUE(game.object("SoundOff")->activeSelf());
    EXPECT_EQ(game.soundCount("clickSound"), 0);
    EXPECT_EQ(game.runtime().prefs().getFloat("Effects"), 2.5f);
}

}  // namespace
