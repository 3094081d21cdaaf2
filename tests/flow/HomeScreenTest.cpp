// The home screen's Play button, continuing after a relaunch, and the sound
// switch shared by the home screen and the levels.
#include <gtest/gtest.h>

#include "engine/AudioMixer.h"
#include "engine/PreferencesStore.h"
#include "support/GameFixture.h"

namespace {

std::string level() {
    return "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";
}

std::map<int, std::string> levels() {
    return {{1, level()}, {2, level()}, {3, level()}};
}

float effectsLevel(GameFixture& game) {
    return game.runtime().audio().mixer("Effects").getFloat("VolumeEffects");
}

TEST(HomeScreen, PlayWithoutProgressStartsLevelOne) {
    GameFixture game(levels(), 0);
    ASSERT_TRUE(game.click("PlayButton"));
    EXPECT_EQ(game.soundCount("ClickSound"), 1);
    game.frames(1);
    EXPECT_EQ(game.scene().name(), "Loading");
    game.runSeconds(2.1);
    EXPECT_EQ(game.scene().buildIndex(), 1);
}

TEST(HomeScreen, PlayContinuesAtTheLastLevelPlayedAfterARelaunch) {
    GameFixture game(levels(), 2);
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    ASSERT_TRUE(game.click("NextButton"));
    game.runSeconds(3.0);
    ASSERT_EQ(game.scene().buildIndex(), 3);

    game.relaunch(0);
    ASSERT_TRUE(game.click("PlayButton"));
    game.runSeconds(2.1);
    EXPECT_EQ(game.scene().buildIndex(), 3);
}

TEST(HomeScreen, MoreGamesCallsTheHostWithoutAClick) {
    GameFixture game(levels(), 0);
    ASSERT_TRUE(game.click("MoreGamesButton"));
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
    EXPECT_EQ(effectsLevel(game), -80.0f);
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
    EXPECT_EQ(effectsLevel(game), 0.0f);
    EXPECT_EQ(game.runtime().prefs().getFloat("Effects"), 0.0f);
    EXPECT_EQ(game.soundCount("clickSound"), 2);
}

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
