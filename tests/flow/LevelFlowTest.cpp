// Pause, restart, home, next level and the replay mode after the last level,
// through the level's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/TextLabel.h"
#include "flow/UImanager.h"
#include "promo/AdManager.h"
#include "support/GameFixture.h"
#include "support/LogLines.h"

namespace {

// Plays a level through its buttons and checks what pausing, restarting, going home and going on
// do to the clock, the scene, the stored progress and the calls to the host. UImanager is the
// centre of it: its static LoadingNum holds the request behind a scene change, and its static
// instance lets a test call a handler without the pointer. Where order matters, a test remembers
// the log's length and compares the lines added after it. The level text takes the snake's row as
// a parameter, so a following level can have a different board from the one just won.
std::string level(int snakeY = 1) {
    return "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2," + std::to_string(snakeY) +
           " 1," + std::to_string(snakeY) + " 0," + std::to_string(snakeY) + "\n";
}

int buildIndex(GameFixture& game) {
    return game.scene().buildIndex();
}

// The head reaches the exit at 3,1, and 4.2 seconds then covers the wait until the victory window
// is up. Nothing is asserted here; callers find out when their click on NextButton succeeds.
void winAndWaitForTheWindow(GameFixture& game) {
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
}

TEST(LevelFlow, PauseAndResumeStopTimeAndCallTheHostEachTime) {
    GameFixture game(level());
    ASSERT_TRUE(game.click("PauseButton"));
    EXPECT_EQ(game.runtime().timeScale(), 0.0f);
    EXPECT_TRUE(game.object("PauseOverlay")->activeSelf());
    EXPECT_EQ(game.traceCount("host ShowPause"), 1);
    // With the clock stopped a drag must not move the snake, so its head is still at 2,1
    // afterwards.
    game.drag({2, 1}, {2, 2});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 1, 0));

    ASSERT_TRUE(game.click("ResumeButton"));
    EXPECT_EQ(game.runtime().timeScale(), 1.0f);
    EXPECT_FALSE(game.object("PauseOverlay")->activeSelf());
    EXPECT_EQ(game.traceCount("host ShowPause"), 2);
    EXPECT_EQ(game.traceCount("timescale 0"), 1);
    EXPECT_EQ(game.traceCount("timescale 1"), 1);
}

// Pausing and resuming each click, set the clock, ask for an advert and call
// the host, in that order.
TEST(LevelFlow, PauseAndResumeEachRequestAnAdvertThenCallTheHost) {
    GameFixture game(level());
    engine::SceneObject& ads = game.scene().createObject("AdManager");
    // The test adds an AdManager itself so that advert requests reach the host and show up in the
    // log as "host ShowBaiAD".
    ads.addComponent<AdManager>();
    const std::size_t from = game.runtime().log().lines().size();
    ASSERT_TRUE(game.click("PauseButton"));
    ASSERT_TRUE(game.click("ResumeButton"));
    const std::vector<std::string> expected{
        "sound clickSound", "timescale 0", "host ShowBaiAD", "host ShowPause",
        "sound clickSound", "timescale 1", "host ShowBaiAD", "host ShowPause"};
    EXPECT_EQ(logLinesStartingWith(game.runtime().log(), {"sound ", "timescale ", "host "}, from),
              expected);
}

TEST(LevelFlow, RestartReloadsTheLevelAtOnce) {
    GameFixture game(level(), 4);
    // Moves the head to 2,2 first; finding it at 2,1 again after one frame is the proof that the
    // level was reloaded.
    game.drag({2, 1}, {2, 2});
    ASSERT_TRUE(game.click("RestartButton"));
    game.frames(1);
    EXPECT_EQ(buildIndex(game), 4);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 1, 0));
    EXPECT_EQ(UImanager::LoadingNum, UImanager::LoadingRequest::refresh);
    EXPECT_EQ(game.traceCount("host ShowRestart"), 1);
    EXPECT_EQ(game.traceCount("scene load Loading"), 0);
}

TEST(LevelFlow, RestartWhilePausedOnlyTellsTheHost) {
    GameFixture game(level(), 4);
    game.drag({2, 1}, {2, 2});
    ASSERT_TRUE(game.click("PauseButton"));
    const int clicks = game.soundCount("clickSound");
    // The modal overlay keeps the top bar's Restart from the pointer; any
    // other caller of OnRestart meets the paused rule.
    UImanager::instance->OnRestart();
    // A restart would show after a single frame, so three unchanged frames confirm that none was
    // queued. The request and the host call are still recorded; only the click and the reload are
    // held back.
    game.frames(3);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 2, 0));
    EXPECT_TRUE(UImanager::instance->isPaused);
    EXPECT_EQ(UImanager::LoadingNum, UImanager::LoadingRequest::refresh);
    EXPECT_EQ(game.traceCount("host ShowRestart"), 1);
    EXPECT_EQ(game.soundCount("clickSound"), clicks);
}

// The overlay's Restart resumes (with the pause toggle's advert request and
// host call) and then restarts.
TEST(LevelFlow, TheOverlaysRestartResumesAndReloads) {
    GameFixture game(level(), 4);
    engine::SceneObject& ads = game.scene().createObject("AdManager");
    ads.addComponent<AdManager>();
    // The restart replaces the level's objects, so the added AdManager is marked to outlive the
    // load.
    game.runtime().keepAcrossLoads(ads);
    game.drag({2, 1}, {2, 2});
    ASSERT_TRUE(game.click("PauseButton"));
    // Taken after the pause, so the pause's own advert request and host call are not in the list
    // compared below.
    const std::size_t paused = game.runtime().log().lines().size();
    const int clicks = game.soundCount("clickSound");

    engine::SceneObject* overlay = game.object("PauseOverlay");
    // The top bar has a Restart button too, so this one is looked up under the overlay and pressed
    // at its centre through the pointer input, held for one frame and then released.
    auto* restart = overlay->findChild("RestartButton")->getComponent<engine::Button>();
    game.runtime().input().setPointerPosition(restart->screenRect().center());
    game.runtime().input().setPointerHeld(true);
    game.frames(1);
    game.release();
    game.frames(1);
    EXPECT_EQ(buildIndex(game), 4);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 1, 0));
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(game.runtime().timeScale(), 1.0f);
    // One click comes from resuming and one from the restart that follows it.
    EXPECT_EQ(game.soundCount("clickSound"), clicks + 2);
    EXPECT_EQ(UImanager::LoadingNum, 3);
    std::vector<std::string> hostCalls;
    const auto& lines = game.runtime().log().lines();
    for (std::size_t i = paused; i < lines.size(); ++i) {
        if (lines[i].text.starts_with("host ")) hostCalls.push_back(lines[i].text);
    }
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"host ShowBaiAD", "host ShowPause",
                                                   "host ShowBaiAD", "host ShowRestart"}));
}

TEST(LevelFlow, HomeWhilePausedRestoresTimeAndGoesHomeThroughTheLoadingScreen) {
    GameFixture game(level(), 4);
    ASSERT_TRUE(game.click("PauseButton"));
    const int clicks = game.soundCount("clickSound");
    ASSERT_TRUE(game.click("HomeButton"));
    EXPECT_EQ(game.soundCount("clickSound"), clicks + 1);
    // The clock must run again at the press itself, before the loading screen appears.
    EXPECT_EQ(game.runtime().timeScale(), 1.0f);
    game.frames(1);
    EXPECT_EQ(game.scene().name(), "Loading");
    EXPECT_EQ(game.traceCount("host ShowHome"), 1);
    game.runSeconds(2.1);
    EXPECT_EQ(buildIndex(game), 0);
    // Arriving home leaves no request behind that a later scene change could pick up.
    EXPECT_EQ(UImanager::LoadingNum, UImanager::LoadingRequest::none);
}

// Level 274 is the last one before the replay mode begins: its Next still
// goes on to level 275 through the loading screen.
TEST(LevelFlow, NextSavesProgressAndLoadsTheNextLevelTwoAndAHalfSecondsLater) {
    for (const int from : {4, 274}) {
        SCOPED_TRACE(from);
        const int to = from + 1;
        GameFixture game({{from, level()}, {to, level(2)}}, from);
        winAndWaitForTheWindow(game);
        ASSERT_TRUE(game.click("NextButton"));
        // The click has already used up its frame, so the press belongs to the one before the
        // current number.
        const long pressed = game.frame() - 1;
        // Progress is stored at the press, before any of the delay has passed.
        EXPECT_EQ(game.runtime().prefs().getInt("Level"), to);
        EXPECT_EQ(game.runtime().prefs().getInt("ismaxreached"), 0);
        game.runSeconds(3.0);
        EXPECT_EQ(buildIndex(game), to);
        const std::string name = std::to_string(to);
        const long loading = game.runtime().log().frameOf("scene start 276 Loading");
        const long next = game.runtime().log().frameOf("scene start " + name + " Level " + name);
        EXPECT_EQ(loading, pressed + 31);  // 0.5 s, then the load at the next frame
        // Two seconds are 120 frames, plus one for the load. A press in frame 1000 therefore
        // starts the loading screen in frame 1031 and the next level in frame 1152.
        EXPECT_EQ(next, loading + 121);
        EXPECT_EQ(game.component<engine::TextLabel>("LevelLabel")->text, "Level - " + name);
    }
}

TEST(LevelFlow, ADoubleTapOnNextCountsOnce) {
    GameFixture game({{4, level()}, {5, level(2)}}, 4);
    winAndWaitForTheWindow(game);
    ASSERT_TRUE(game.click("NextButton"));
    // The window still takes the second press, but only one load of the loading screen may follow
    // from the two.
    ASSERT_TRUE(game.click("NextButton"));
    game.runSeconds(3.0);
    EXPECT_EQ(game.traceCount("scene load Loading"), 1);
    EXPECT_EQ(buildIndex(game), 5);
}

TEST(LevelFlow, NextOnTheLastLevelStartsTheReplayMode) {
    std::map<int, std::string> levels{{275, level()}};
    // The replay level is drawn at random, so every level from 20 to 274 needs a board to load.
    for (int index = 20; index < 275; ++index) levels[index] = level();
    GameFixture game(levels, 275);
    winAndWaitForTheWindow(game);
    ASSERT_TRUE(game.click("NextButton"));
    EXPECT_EQ(game.runtime().prefs().getInt("ismaxreached"), 1);
    // Only the half-second delay has to pass, since replay levels load directly. The flag is
    // already set at the press, while the counter is checked after the load.
    game.runSeconds(0.6);
    EXPECT_EQ(game.runtime().prefs().getInt("aftermaxlevel"), 276);
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 276);
    EXPECT_GE(buildIndex(game), 20);
    EXPECT_LE(buildIndex(game), 274);
    // The label shows the running counter, not the build index of the level that was drawn.
    EXPECT_EQ(game.component<engine::TextLabel>("LevelLabel")->text, "Level - 276");

    // Each further Next adds one, with no loading screen in between.
    winAndWaitForTheWindow(game);
    ASSERT_TRUE(game.click("NextButton"));
    game.runSeconds(0.6);
    EXPECT_EQ(game.runtime().prefs().getInt("aftermaxlevel"), 277);
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 277);
    EXPECT_EQ(game.traceCount("scene load Loading"), 0);
    EXPECT_EQ(game.component<engine::TextLabel>("LevelLabel")->text, "Level - 277");
}

// Replay levels come from 20 to 274: over many seeds both ends come up and
// nothing outside them does.
TEST(LevelFlow, ReplayLevelsComeFromTwentyToTwoHundredSeventyFour) {
    std::map<int, std::string> levels;
    for (int index = 20; index <= 275; ++index) levels[index] = level();
    // 1600 level starts commit 4800 times: a memory-backed folder where there
    // is one keeps the test from waiting on the disk.
    std::filesystem::path data;
    if (std::filesystem::is_directory("/dev/shm")) {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        data = std::filesystem::path("/dev/shm") /
               ("snakegrid-replay-range-" + std::to_string(getpid()));
    }
    GameFixture game(levels, 275, data);
    game.runtime().prefs().setInt("ismaxreached", 1);
    game.runtime().prefs().setInt("aftermaxlevel", 300);
    // Starts in a replay level with the flag and counter already stored, so the draws below count
    // on from 300.
    game.relaunch(30);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    int lowest = 275;
    int highest = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the 1600 draws the same on each run, so reaching both ends doesn't
        // depend on luck.
        game.runtime().random() = engine::Random(seed);
        for (int draw = 0; draw < 40; ++draw) {
            // Calls the handler directly, without winning first. The instance is fetched anew for
            // each draw because the previous draw loaded another scene.
            UImanager::instance->NextLevel();
            // The new level starts 31 frames after the call, 30 for the delay and one for the
            // load, so 32 is the shortest run with a frame to spare. Fewer would read the old
            // build index.
            game.frames(32);
            lowest = std::min(lowest, buildIndex(game));
            highest = std::max(highest, buildIndex(game));
        }
    }
    EXPECT_EQ(lowest, 20);
    EXPECT_EQ(highest, 274);
    // Each of the 1600 calls must add exactly one, which takes the counter from 300 to 1900.
    EXPECT_EQ(game.runtime().prefs().getInt("aftermaxlevel"), 300 + 40 * 40);
    if (!data.empty()) std::filesystem::remove_all(data);
}

}  // namespace
