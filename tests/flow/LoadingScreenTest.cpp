// The loading screen: what it logs and where each request leads, two seconds
// after it starts.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/store/PreferencesStore.h"
#include "flow/LevelManager.h"
#include "flow/UImanager.h"
#include "support/GameFixture.h"
#include "support/LogLines.h"

namespace {

// The tests look only at which scene gets loaded, so one small level text serves every index.
const char* oneSnake = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

// One request and what must follow from it. A row sets at most one of the two request numbers, and
// 0 in either means that nothing was asked there.
struct Route {
    const char* name;
    int loadingNum;
    int lastNum;
    std::vector<std::string> logged;  // the info lines, in order
    int arrivesAt;                    // -1: the loading screen stays
};

// Failures name the case rather than print its bytes.
void PrintTo(const Route& c, std::ostream* out) {
    *out << c.name;
}

class LoadingRouteTest : public ::testing::TestWithParam<Route> {};

// sceneIndexLoading is 7, "lastplayedlevel" 12 and "Level" 9.
TEST_P(LoadingRouteTest, LoadsTheRequestedSceneTwoSecondsAfterItStarts) {
    const Route& route = GetParam();
    // Level 9 is there although no route expects it: a handler that read "Level" in place of
    // "lastplayedlevel" would arrive at 9, not 12, and show up as a wrong index.
    GameFixture game({{7, oneSnake}, {8, oneSnake}, {9, oneSnake}, {12, oneSnake}, {1, oneSnake}},
                     0);
    game.runtime().prefs().setInt("lastplayedlevel", 12);
    game.runtime().prefs().setInt("Level", 9);
    UImanager::sceneIndexLoading = 7;
    UImanager::LoadingNum = route.loadingNum;
    LevelManager::lastNum = route.lastNum;
    // Lines logged before this point belong to the start of the game and are left out of both
    // searches below.
    const std::size_t from = game.runtime().log().lines().size();
    game.runtime().loadScene("Loading");
    game.frames(1);
    // The counter has already moved past the frame just run, so the loading screen's first frame
    // is one less.
    const long started = game.frame() - 1;
    ASSERT_EQ(game.scene().name(), "Loading");

    game.runSeconds(1.9);
    EXPECT_EQ(game.scene().name(), "Loading");
    game.runSeconds(3.0);
    if (route.arrivesAt < 0) {
        EXPECT_EQ(game.scene().name(), "Loading");
        // The name alone would not tell a screen that stayed from one that was loaded again.
        EXPECT_EQ(game.traceCount("scene load Loading"), 1);
    } else {
        EXPECT_EQ(game.scene().buildIndex(), route.arrivesAt);
        // Stays -1 if no such line is found, which fails the comparison below; the search ends at
        // the first match.
        long loadFrame = -1;
        const auto& lines = game.runtime().log().lines();
        for (std::size_t i = from; i < lines.size() && loadFrame < 0; ++i) {
            if (lines[i].text == "scene load " + std::to_string(route.arrivesAt)) {
                loadFrame = lines[i].frame;
            }
        }
        // Two seconds at 60 frames a second: a screen that starts in frame 5 loads its target in
        // frame 125.
        EXPECT_EQ(loadFrame, started + 120);
    }
    std::vector<std::string> logged;
    const auto& lines = game.runtime().log().lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].level == engine::LogLevel::Info && lines[i].text != "Haaha") {
            logged.push_back(lines[i].text);
        }
    }
    EXPECT_EQ(logged, route.logged);
    // Each handler clears its own request and leaves the other alone.
    EXPECT_EQ(UImanager::LoadingNum, 0);
    EXPECT_EQ(LevelManager::lastNum, 0);
}

// With sceneIndexLoading at 7, Next leads to 7 + 1 = 8 and Refresh to 7 again, though both log the
// same second line. LastPlay takes the stored 12.
INSTANTIATE_TEST_SUITE_P(Requests, LoadingRouteTest,
                         ::testing::Values(Route{"Home", 1, 0, {"进来了", "进的Home"}, 0},
                                           Route{"Next", 2, 0, {"进来了", "下一关"}, 8},
                                           Route{"Refresh", 3, 0, {"进来了", "下一关"}, 7},
                                           Route{"Play", 0, 1, {"进来了"}, 1},
                                           Route{"LastPlay", 0, 2, {"进来了"}, 12},
                                           Route{"Nothing", 0, 0, {"进来了"}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level request and a start request are two handlers; neither clears the
// other's static before it runs.
TEST(LoadingScreen, ALevelRequestLeavesTheStartRequestAlone) {
    GameFixture game({{7, oneSnake}, {1, oneSnake}}, 0);
    UImanager::sceneIndexLoading = 7;
    UImanager::LoadingNum = UImanager::LoadingRequest::refresh;
    LevelManager::lastNum = LevelManager::StartRequest::play;
    game.runtime().loadScene("Loading");
    game.frames(1);
    // Just long enough: the single frame above is the screen's first, and these 120 end on the
    // frame in which the loads fall due.
    game.runSeconds(2.0);
    const std::vector<std::string> loads =
        logLinesStartingWith(game.runtime().log(), {"scene load 7", "scene load 1"});
    EXPECT_EQ(loads, (std::vector<std::string>{"scene load 7", "scene load 1"}));
}

}  // namespace
