// The promotion manager made on the home screen survives into the levels, so
// every advert request of the level controller reaches the host.
#include <gtest/gtest.h>

#include "promo/AdManager.h"
#include "support/GameFixture.h"

namespace {

const char* oneSnake = R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
)";

// Collects the calls made to the host from the log, in the order they were logged. The prefix is
// five characters long with its space, so "host ShowPause" becomes "ShowPause"; other lines are
// skipped.
std::vector<std::string> hostCalls(GameFixture& game) {
    std::vector<std::string> calls;
    for (const engine::LogLine& line : game.runtime().log().lines()) {
        if (line.text.starts_with("host ")) calls.push_back(line.text.substr(5));
    }
    return calls;
}

TEST(AdvertRequests, PauseResumeRestartAndVictoryEachReachTheHostInOrder) {
    GameFixture game({{1, oneSnake}}, 0);
    ASSERT_TRUE(AdManager::instance);
    ASSERT_TRUE(game.click("PlayButton"));
    // Play goes through the loading screen, so the level is there only after this wait.
    game.runSeconds(2.2);
    ASSERT_EQ(game.scene().buildIndex(), 1);
    ASSERT_TRUE(AdManager::instance);  // the home screen's manager lives on
    ASSERT_TRUE(game.click("PauseButton"));
    ASSERT_TRUE(game.click("ResumeButton"));
    ASSERT_TRUE(game.click("RestartButton"));
    // Gives the restarted level time to be built before the drag reaches for its snake.
    game.frames(2);
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    // Comparing the whole list catches a surplus or misplaced call as well as a lost one. The four
    // ShowBaiAD entries match the four ShowAd traces checked below, one for each of pause, resume,
    // restart and victory.
    EXPECT_EQ(hostCalls(game),
              (std::vector<std::string>{"ShowBaiAD", "ShowPause", "ShowBaiAD", "ShowPause",
                                        "ShowBaiAD", "ShowRestart", "ShowBaiAD"}));
    EXPECT_EQ(game.traceCount("------------ShowAd"), 4);
}

// Loading the home screen again builds a second manager. The first must remain the instance, and
// the count over all objects shows that the newcomer is really gone and not merely ignored.
TEST(AdvertRequests, TheManagerOfALaterHomeScreenRemovesItselfAtOnce) {
    GameFixture game({{1, oneSnake}}, 0);
    AdManager* first = AdManager::instance;
    game.runtime().loadScene(0);
    game.frames(2);
    EXPECT_EQ(AdManager::instance, first);
    int managers = 0;
    for (engine::SceneObject* object : game.runtime().allObjects())
        managers += object->getComponent<AdManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(first->object().name(), "AdManager");
}

TEST(AdvertRequests, TheFeedAddressFollowsTheChannel) {
    // Four distinct short bases make it visible which one each channel uses: two channels share
    // the third base and differ only in the file name, and the last adds a folder of its own.
    const auto bases = AdManager::ChannelBases{"https://n", "https://b", "https://h", "https://s"};
    using Channel = AdManager::ChannelName;
    EXPECT_EQ(AdManager::feedAddress(Channel::Norvale, bases), "https://n/norvale.xml");
    EXPECT_EQ(AdManager::feedAddress(Channel::Brisklark, bases), "https://b/brisklark.xml");
    EXPECT_EQ(AdManager::feedAddress(Channel::Elmwhistle, bases), "https://h/hollowmint.xml");
    EXPECT_EQ(AdManager::feedAddress(Channel::video, bases), "https://h/Video.xml");
    EXPECT_EQ(AdManager::feedAddress(Channel::newXml, bases),
              "https://s/sunmeadowplay/coilrun.xml");
    // A value that matches no channel gives no address at all, rather than falling back to one of
    // the bases.
    EXPECT_FALSE(AdManager::feedAddress(static_cast<Channel>(7), bases));
}

}  // namespace

namespace {

// The second routine starts while the first is still waiting out its delay. Only the first may
// act, which the traces tell apart by the flag each call was given.
TEST(AdvertRequests, OpenMenuSceneStartedTwiceActsOnce) {
    GameFixture game({{1, oneSnake}}, 0);
    AdManager& manager = *AdManager::instance;
    manager.startRoutine(manager.OpenMenuScene(1.0f, true));
    manager.startRoutine(manager.OpenMenuScene(2.0f, false));
    // Outlasts both delays, 1 and 2 seconds, so the second routine has had its chance to act
    // before the traces are counted.
    game.runSeconds(2.5);
    EXPECT_EQ(game.traceCount("-------- CallToOpenMenuScene IsFromXml=True"), 1);
    EXPECT_EQ(game.traceCount("-------- CallToOpenMenuScene IsFromXml=False"), 0);
    EXPECT_TRUE(manager.IsMenuLoaded);
    EXPECT_EQ(game.scene().buildIndex(), 0);  // no scene is loaded
}

}  // namespace
