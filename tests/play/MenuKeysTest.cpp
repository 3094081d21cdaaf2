// The keys of every screen, played through the same input state the window
// and the input scripts write: Escape (Back), Q and Ctrl+Q, and the focus
// that Tab and the arrows move and Enter or Space press, on the home screen,
// the level list, the pause overlay, the victory card and the cards; Retry
// and R on the victory card.
#include "play/MenuKeys.h"

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "flow/UImanager.h"
#include "play/ButtonFocus.h"
#include "play/KeyboardPlay.h"
#include "support/GameFixture.h"

namespace {

using engine::Key;

const char* const level = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

engine::Button* focused() {
    return MenuKeys::instance ? MenuKeys::instance->focused() : nullptr;
}

// The names of the buttons drawn with the ring.
std::string ringed(GameFixture& game) {
    std::string names;
    for (engine::SceneObject* object : game.runtime().allObjects()) {
        for (engine::Button* button : object->getComponents<engine::Button>()) {
            if (button->focused()) names += object->name() + " ";
        }
    }
    return names;
}

std::string focusedName() {
    engine::Button* button = focused();
    return button && button->focused() ? button->object().name() : "";
}

void tapWithShift(GameFixture& game, Key key) {
    game.runtime().input().setKeyHeld(Key::Shift, true);
    game.tapKey(key);
    game.runtime().input().setKeyHeld(Key::Shift, false);
}

// A won level with its victory card up.
void win(GameFixture& game) {
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.2);
    ASSERT_TRUE(game.object("VictoryWindow")->activeInHierarchy());
}

TEST(BackKey, PausesAndResumesALevel) {
    GameFixture game(level);
    game.tapKey(Key::Escape);
    EXPECT_TRUE(UImanager::instance->isPaused);
    EXPECT_TRUE(game.object("PauseOverlay")->activeInHierarchy());
    EXPECT_EQ(game.traceCount("host ShowPause"), 1);
    game.tapKey(Key::Escape);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_FALSE(game.object("PauseOverlay")->activeInHierarchy());
    EXPECT_EQ(game.traceCount("host ShowPause"), 2);
}

TEST(BackKey, TheMarksNotTheNamesFindTheButtons) {
    GameFixture game(level);
    game.object("PauseButton")->setName("Renamed");
    game.tapKey(Key::Escape);
    EXPECT_TRUE(UImanager::instance->isPaused);
    game.object("ResumeButton")->setName("Renamed too");
    game.tapKey(Key::Escape);
    EXPECT_FALSE(UImanager::instance->isPaused);
}

TEST(BackKey, LeavesAWonLevelAlone) {
    GameFixture game(level);
    win(game);
    game.tapKey(Key::Escape);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(game.traceCount("host ShowPause"), 0);
}

TEST(BackKey, ClosesWhatIsOpenBeforeItQuitsTheHomeScreen) {
    for (const char* opener : {"", "MenuAdPage", "LevelsButton", "RulesButton"}) {
        SCOPED_TRACE(opener);
        GameFixture game({{1, level}}, 0);
        const std::string open = opener;
        if (open == "MenuAdPage") game.object(open)->setActive(true);
        if (!open.empty() && open != "MenuAdPage") {
            ASSERT_TRUE(game.click(open));
        }
        if (!open.empty()) {
            game.tapKey(Key::Escape);
            EXPECT_FALSE(game.runtime().quitRequested());
            EXPECT_FALSE(MenuKeys::modalUp(game.runtime()));
        }
        game.tapKey(Key::Escape);
        EXPECT_TRUE(game.runtime().quitRequested());
    }
}

TEST(QuitKey, QAndCtrlQQuitFromEveryScreen) {
    struct Case {
        int scene;
        bool ctrl;
        bool paused;
    };
    for (const Case& c : {Case{0, false, false}, Case{0, true, false}, Case{1, false, false},
                          Case{1, true, true}, Case{276, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "scene " << c.scene << " ctrl " << c.ctrl);
        GameFixture game({{1, level}}, c.scene);
        if (c.paused) game.tapKey(Key::Escape);
        game.runtime().input().setKeyHeld(Key::Ctrl, c.ctrl);
        EXPECT_FALSE(game.runtime().quitRequested());
        game.tapKey(Key::Q);
        EXPECT_TRUE(game.runtime().quitRequested());
        // What was played is already kept.
        if (c.scene == 1) {
            EXPECT_EQ(game.runtime().prefs().getInt("lastplayedlevel"), 1);
        }
    }
}

TEST(HomeKeys, TheFirstKeyShowsTheFocusOnPlayAndLaterOnesMoveIt) {
    GameFixture game({{1, level}}, 0);
    EXPECT_EQ(ringed(game), "");
    game.tapKey(Key::Tab);
    EXPECT_EQ(ringed(game), "PlayButton ");
    game.tapKey(Key::Up);
    EXPECT_EQ(focusedName(), "LevelsButton");
    game.tapKey(Key::Right);
    EXPECT_EQ(focusedName(), "RulesButton");
    game.tapKey(Key::Tab);
    EXPECT_EQ(focusedName(), "PlayButton");
    tapWithShift(game, Key::Tab);
    EXPECT_EQ(focusedName(), "RulesButton");
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "PlayButton");
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "MoreGamesButton");
    // A press of the pointer hides the ring until the next key.
    game.pressPixel({5.0f, 5.0f});
    game.release();
    EXPECT_EQ(ringed(game), "");
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "MoreGamesButton");
}

TEST(HomeKeys, EnterPlaysAndSpacePressesTheFocusedButton) {
    GameFixture game({{1, level}}, 0);
    game.tapKey(Key::Enter);
    EXPECT_EQ(LevelManager::lastNum, 1);
    EXPECT_EQ(game.scene().name(), "Loading");

    GameFixture rules({{1, level}}, 0);
    rules.tapKey(Key::Up);
    rules.tapKey(Key::Right);
    ASSERT_EQ(focusedName(), "RulesButton");
    rules.tapKey(Key::Space);
    EXPECT_TRUE(rules.object("Canvas/RulesCard")->activeSelf());
    EXPECT_EQ(focusedName(), "RulesCloseButton");
    rules.tapKey(Key::Enter);
    EXPECT_FALSE(rules.object("Canvas/RulesCard")->activeSelf());
    // The focus goes back where it was before the card took it.
    EXPECT_EQ(focusedName(), "RulesButton");
}

TEST(LevelListKeys, ChooseALevelTurnPagesAndComeBack) {
    GameFixture game({{1, level}, {2, level}, {35, level}}, 0);
    game.runtime().prefs().setInt("Level", 35);
    game.relaunch(0);
    auto page = [&game] {
        return game.component<engine::TextLabel>("Canvas/LevelList/LevelsPage")->text;
    };
    game.tapKey(Key::Tab);
    game.tapKey(Key::Up);
    ASSERT_EQ(focusedName(), "LevelsButton");
    game.tapKey(Key::Enter);
    ASSERT_TRUE(game.object("Canvas/LevelList")->activeSelf());
    // The list opens with the focus on the furthest level.
    EXPECT_EQ(focusedName(), "LevelButton35");
    game.tapKey(Key::Up);
    EXPECT_EQ(focusedName(), "LevelButton35");
    // Locked levels take no focus: Down goes past them to the page buttons.
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "LevelsNextButton");
    game.tapKey(Key::Left);
    EXPECT_EQ(focusedName(), "LevelsPreviousButton");
    game.tapKey(Key::Enter);
    EXPECT_EQ(page(), "1 – 30");
    // The greyed-out button lets go of the focus.
    EXPECT_EQ(focusedName(), "LevelButton1");
    // No page before the first: Left at the row's start stays put.
    game.tapKey(Key::Left);
    EXPECT_EQ(page(), "1 – 30");
    EXPECT_EQ(focusedName(), "LevelButton1");
    // Right along the row, then past its end onto the next page and back.
    for (int tap = 0; tap < 4; ++tap) game.tapKey(Key::Right);
    EXPECT_EQ(focusedName(), "LevelButton5");
    game.tapKey(Key::Right);
    EXPECT_EQ(page(), "31 – 60");
    EXPECT_EQ(focusedName(), "LevelButton31");
    game.tapKey(Key::Left);
    EXPECT_EQ(page(), "1 – 30");
    EXPECT_EQ(focusedName(), "LevelButton5");
    // Escape closes the list and the focus is back on Levels.
    game.tapKey(Key::Escape);
    EXPECT_FALSE(game.object("Canvas/LevelList")->activeSelf());
    EXPECT_EQ(focusedName(), "LevelsButton");
    game.tapKey(Key::Enter);
    EXPECT_EQ(focusedName(), "LevelButton35");
    game.tapKey(Key::Enter);
    game.frames(1);
    EXPECT_EQ(game.scene().buildIndex(), 35);
}

// A list opened and closed by the pointer leaves no hidden focus behind:
// Enter then plays, as on a fresh home screen.
TEST(LevelListKeys, APointerClosedListLeavesNoFocusOnItsLevels) {
    GameFixture game({{1, level}}, 0);
    ASSERT_TRUE(game.click("LevelsButton"));
    ASSERT_TRUE(game.click("LevelsCloseButton"));
    game.tapKey(Key::Enter);
    EXPECT_EQ(game.scene().name(), "Loading");
}

TEST(PauseKeys, TheArrowsMoveOverThePanelAndTheBoardWaits) {
    GameFixture game(level);
    game.tapKey(Key::Escape);
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "ResumeButton");
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "RestartButton");
    game.tapKey(Key::Tab);
    EXPECT_EQ(focusedName(), "HomeButton");
    // Tab and the arrows picked no snake and stepped none.
    EXPECT_EQ(game.component<KeyboardPlay>("PlayAids")->picked(), nullptr);
    EXPECT_EQ(game.traceCount("sound moveSound"), 0);
    tapWithShift(game, Key::Tab);
    game.tapKey(Key::Enter);
    game.frames(1);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(game.traceCount("host ShowRestart"), 1);
    EXPECT_EQ(game.traceCount("scene start 1 Level 1"), 2);
}

TEST(PauseKeys, ResumedTheBoardHasItsKeysAgain) {
    GameFixture game(level);
    game.tapKey(Key::Escape);
    game.tapKey(Key::Enter);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(focusedName(), "");
    // Resume went with the overlay: Enter on the board presses nothing.
    game.tapKey(Key::Enter);
    EXPECT_FALSE(UImanager::instance->isPaused);
    EXPECT_EQ(game.traceCount("host ShowPause"), 2);
    game.tapKey(Key::Right);
    game.frames(2);
    EXPECT_GE(game.frameOfLog("onlyonce"), 0);
}

TEST(VictoryKeys, EnterIsNextAndTheArrowsReachHomeAndRetry) {
    GameFixture game({{1, level}, {2, level}}, 1);
    win(game);
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "NextButton");
    game.tapKey(Key::Down);
    EXPECT_EQ(focusedName(), "HomeButton");
    game.tapKey(Key::Right);
    EXPECT_EQ(focusedName(), "RetryButton");
    game.tapKey(Key::Up);
    EXPECT_EQ(focusedName(), "NextButton");
    game.tapKey(Key::Enter);
    game.runSeconds(3.0);
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 2);
    EXPECT_EQ(game.scene().buildIndex(), 2);
}

// Retry, its key R and a restart take the same road: the level loads again
// directly and the host hears a restart.
TEST(VictoryKeys, RetryAndRReplayTheLevelAsARestart) {
    for (const char* how : {"RetryButton", "R", "focus"}) {
        SCOPED_TRACE(how);
        GameFixture game({{1, level}, {2, level}}, 1);
        win(game);
        const std::string way = how;
        if (way == "RetryButton") {
            ASSERT_TRUE(game.click("RetryButton"));
        } else if (way == "R") {
            game.tapKey(Key::R);
        } else {
            game.tapKey(Key::Down);
            game.tapKey(Key::Down);
            game.tapKey(Key::Right);
            ASSERT_EQ(focusedName(), "RetryButton");
            game.tapKey(Key::Space);
        }
        game.frames(1);
        EXPECT_EQ(game.traceCount("host ShowRestart"), 1);
        EXPECT_EQ(UImanager::LoadingNum, UImanager::LoadingRequest::refresh);
        EXPECT_EQ(game.scene().buildIndex(), 1);
        EXPECT_FALSE(game.object("VictoryWindow")->activeInHierarchy());
        EXPECT_EQ(game.runtime().prefs().getInt("Level"), 0);
    }
}

TEST(VictoryKeys, RetryWaitsOutANextUnderWay) {
    GameFixture game({{1, level}, {2, level}}, 1);
    win(game);
    ASSERT_TRUE(game.click("NextButton"));
    ASSERT_TRUE(game.click("RetryButton"));
    game.tapKey(Key::R);
    EXPECT_EQ(game.traceCount("host ShowRestart"), 0);
    game.runSeconds(3.0);
    EXPECT_EQ(game.scene().buildIndex(), 2);
}

TEST(VictoryKeys, RBeforeTheCardDoesNothing) {
    GameFixture game(level);
    game.drag({2, 1}, {3, 1});
    game.runSeconds(1.0);
    game.tapKey(Key::R);
    EXPECT_EQ(game.traceCount("host ShowRestart"), 0);
}

// The rules card of level 1 leaves the board playable: Enter presses its
// button, and the arrows still step the snake.
TEST(CardKeys, EnterPressesALevelCardWhileTheArrowsStep) {
    GameFixture game(level);
    ASSERT_TRUE(game.object("Canvas/RulesCard")->activeSelf());
    game.tapKey(Key::Enter);
    EXPECT_FALSE(game.object("Canvas/RulesCard")->activeSelf());

    GameFixture stepping(level);
    ASSERT_TRUE(stepping.object("Canvas/RulesCard")->activeSelf());
    stepping.tapKey(Key::Tab);
    EXPECT_NE(stepping.component<KeyboardPlay>("PlayAids")->picked(), nullptr);
    EXPECT_EQ(focusedName(), "");  // the board's Tab, not the menus'
    stepping.tapKey(Key::Right);
    stepping.frames(2);
    EXPECT_GE(stepping.frameOfLog("onlyonce"), 0);
}

TEST(ButtonFocus, ReadingOrderGoesByRowsThenLeftToRight) {
    GameFixture game({{1, level}}, 0);
    std::vector<engine::Button*> buttons;
    for (const char* name :
         {"SoundButton", "PlayButton", "RulesButton", "MoreGamesButton", "LevelsButton"}) {
        buttons.push_back(game.component<engine::Button>(name));
    }
    std::string order;
    for (engine::Button* button : ButtonFocus::readingOrder(buttons))
        order += button->object().name() + " ";
    EXPECT_EQ(order, "LevelsButton RulesButton PlayButton MoreGamesButton SoundButton ");
    EXPECT_EQ(ButtonFocus::stepped(buttons, buttons.back(), 1), buttons.front());
    EXPECT_EQ(ButtonFocus::stepped(buttons, buttons.front(), -1), buttons.back());
    EXPECT_EQ(ButtonFocus::toward(buttons, *buttons[4], {-1.0f, 0.0f}), nullptr);
    EXPECT_EQ(ButtonFocus::toward(buttons, *buttons[4], {1.0f, 0.0f}), buttons[2]);
    EXPECT_EQ(ButtonFocus::toward(buttons, *buttons[1], {0.0f, -1.0f}), buttons[3]);
}

}  // namespace
