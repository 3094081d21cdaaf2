// Where the home screen and the level's cards stand: the rules card in a
// level kept clear of the snakes and the exit, the home screen's columns for
// portrait and landscape, the more-games note without a feed, the level
// list's star pills and the hint's short pulse.
#include <iterator>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "play/CardPlacement.h"
#include "play/HintGiver.h"
#include "play/HomeLayout.h"
#include "play/LevelRecords.h"
#include "support/GameFixture.h"

namespace {

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

engine::ScreenRect rectOf(GameFixture& game, const std::string& name) {
    return game.component<engine::Widget>(name)->screenRect();
}

struct CardCase {
    const char* name;
    const char* level;
    CardPlacement::Spot spot;
};

// A tall board whose snake lies low, high, or in the middle with the exit:
// the card takes the free end, or the side in a landscape window.
class RulesCardPlacement : public ::testing::TestWithParam<CardCase> {};

TEST_P(RulesCardPlacement, CoversNoSnakeAndNoExit) {
    GameFixture game(GetParam().level, 1);
    if (GetParam().spot == CardPlacement::Spot::Left) {
        game.runtime().setScreenSize({1920.0f, 1080.0f});
        game.frames(2);
    }
    auto* placement = game.component<CardPlacement>("RulesCard");
    ASSERT_NE(placement, nullptr);
    ASSERT_TRUE(game.object("RulesCard")->activeSelf());
    EXPECT_EQ(placement->spot(), GetParam().spot);
    const engine::ScreenRect card = rectOf(game, "RulesCard");
    const CardPlacement::Clear clear = placement->keepClear();
    ASSERT_FALSE(clear.pieces.empty());
    for (const engine::ScreenRect& piece : clear.pieces) EXPECT_FALSE(overlap(card, piece));
    // Between the bars, on the screen.
    EXPECT_FALSE(overlap(card, rectOf(game, "PlayBarStrip")));
    EXPECT_FALSE(overlap(card, rectOf(game, "TopBar")));
    EXPECT_GE(card.min.x, 0.0f);
    EXPECT_LE(card.max.x, game.runtime().screenSize().x);
    if (GetParam().spot != CardPlacement::Spot::Left) {
        EXPECT_NEAR(card.center().x, game.runtime().screenSize().x * 0.5f, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RulesCardPlacement,
    ::testing::Values(
        CardCase{"SnakeLow", "snakegrid-level 1\nsize 4 9\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n",
                 CardPlacement::Spot::Top},
        CardCase{"SnakeHigh", "snakegrid-level 1\nsize 4 9\nexit 3,7 right\nsnake 1 2,7 1,7 0,7\n",
                 CardPlacement::Spot::Bottom},
        // The snake in the middle leaves both ends free: the exit alone sends
        // the card down.
        CardCase{"ExitHigh", "snakegrid-level 1\nsize 4 15\nexit 3,14 up\nsnake 1 2,7 1,7 0,7\n",
                 CardPlacement::Spot::Bottom},
        CardCase{"ExitLow", "snakegrid-level 1\nsize 4 15\nexit 0,0 down\nsnake 1 2,7 1,7 0,7\n",
                 CardPlacement::Spot::Top},
        CardCase{"Landscape",
                 "snakegrid-level 1\nsize 4 9\nexit 3,4 right\nsnake 1 2,4 1,4 0,4 0,3 0,2\n",
                 CardPlacement::Spot::Left}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulesCardPlacement, MovesWhenTheWindowTurns) {
    GameFixture game("snakegrid-level 1\nsize 4 9\nexit 3,4 right\nsnake 1 2,4 1,4 0,4 0,3 0,2\n",
                     1);
    auto* placement = game.component<CardPlacement>("RulesCard");
    game.runtime().setScreenSize({1920.0f, 1080.0f});
    game.frames(2);
    EXPECT_EQ(placement->spot(), CardPlacement::Spot::Left);
    game.runtime().setScreenSize({1080.0f, 1920.0f});
    game.frames(2);
    EXPECT_NE(placement->spot(), CardPlacement::Spot::Left);
}

const char* oneStep = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

// Portrait: one column in the middle; landscape: the title on the left half,
// the buttons together on the right half.
TEST(HomeLayout, TwoColumnsInLandscapeOneInPortrait) {
    GameFixture game({{1, oneStep}}, 0);
    const float portraitGap =
        rectOf(game, "RulesButton").center().x - rectOf(game, "LevelsButton").center().x;
    EXPECT_NEAR(rectOf(game, "PlayButton").center().x, 540.0f, 1.0f);
    EXPECT_GT(rectOf(game, "Title").min.y, rectOf(game, "PlayButton").max.y);

    game.runtime().setScreenSize({2400.0f, 1080.0f});
    game.frames(1);
    const engine::ScreenRect title = rectOf(game, "Title");
    const engine::ScreenRect tagline = rectOf(game, "Tagline");
    EXPECT_LT(title.max.x, 1200.0f);
    EXPECT_LT(tagline.max.x, 1200.0f);
    for (const char* name :
         {"PlayButton", "MoreGamesButton", "SoundButton", "LevelsButton", "RulesButton"}) {
        const engine::ScreenRect button = rectOf(game, name);
        EXPECT_GT(button.min.x, 1200.0f) << name;
        EXPECT_LT(button.max.x, 2400.0f) << name;
        EXPECT_GE(button.min.y, 0.0f) << name;
        EXPECT_LE(button.max.y, 1080.0f) << name;
    }
    // Together: no further apart than the 600 px the portrait column has.
    const float gap =
        rectOf(game, "RulesButton").center().x - rectOf(game, "LevelsButton").center().x;
    EXPECT_LT(gap, portraitGap);
    // Stacked without touching, one above the other.
    EXPECT_LT(rectOf(game, "PlayButton").max.y, rectOf(game, "LevelsButton").min.y);
    EXPECT_LT(rectOf(game, "MoreGamesButton").max.y, rectOf(game, "PlayButton").min.y);
    EXPECT_LT(rectOf(game, "SoundButton").max.y, rectOf(game, "MoreGamesButton").min.y);
    for (const char* name : {"MoreGamesButton", "SoundButton"}) {
        EXPECT_NEAR(rectOf(game, name).center().x, rectOf(game, "PlayButton").center().x, 1.0f);
    }
    // The rules card stands over the buttons' column, clear of the title.
    ASSERT_TRUE(game.click("RulesButton"));
    EXPECT_GT(rectOf(game, "RulesCardBox").min.x, title.max.x);
    ASSERT_TRUE(game.click("RulesCloseButton"));
    EXPECT_TRUE(game.click("PlayButton"));  // presses still reach them
}

// A short landscape window: the buttons keep a floor under their size and
// still stack without touching, on the screen.
TEST(HomeLayout, AShortLandscapeWindowKeepsTheButtonsApartAndLarge) {
    GameFixture game({{1, oneStep}}, 0);
    game.runtime().setScreenSize({1200.0f, 360.0f});
    game.frames(1);
    EXPECT_NEAR(rectOf(game, "PlayButton").size().y, 180.0f * HomeLayout::landscapeMinimumScale,
                1.0f);
    const char* stack[] = {"LevelsButton", "PlayButton", "MoreGamesButton", "SoundButton"};
    for (std::size_t i = 1; i < std::size(stack); ++i) {
        EXPECT_LT(rectOf(game, stack[i]).max.y, rectOf(game, stack[i - 1]).min.y) << stack[i];
    }
    EXPECT_LE(rectOf(game, "LevelsButton").max.y, 360.0f);
    EXPECT_GE(rectOf(game, "SoundButton").min.y, 0.0f);
}

// In portrait the home screen's card is centred, its top edge under the
// tagline.
TEST(HomeLayout, ThePortraitRulesCardLeavesTheTaglineClear) {
    GameFixture game({{1, oneStep}}, 0);
    ASSERT_TRUE(game.click("RulesButton"));
    const engine::ScreenRect card = rectOf(game, "RulesCardBox");
    EXPECT_NEAR(card.center().x, 540.0f, 1.0f);
    EXPECT_LT(card.max.y, rectOf(game, "Tagline").min.y);
}

TEST(HomeLayout, AShortWindowKeepsTheLevelBarsReadable) {
    GameFixture game(oneStep, 2);
    game.runtime().setScreenSize({1200.0f, 360.0f});
    game.frames(1);
    const engine::ScreenRect hint = rectOf(game, "HintButton");
    // The bar's buttons keep a floor under their scale: 130 reference pixels
    // tall at a scale of 0.39, where the plain canvas scale would give 24 px.
    EXPECT_NEAR(hint.size().y, 130.0f * 0.39f, 1.0f);
    EXPECT_LT(rectOf(game, "RedoButton").max.x, rectOf(game, "MoveCounter").min.x);
    EXPECT_LT(rectOf(game, "MoveCounter").max.x, hint.min.x);
    EXPECT_LE(hint.max.x, 1200.0f);
}

TEST(MoreGames, WithoutAFeedThePressSaysNothingIsLoaded) {
    GameFixture game({{1, oneStep}}, 0);
    EXPECT_FALSE(game.object("MoreGamesNote")->activeSelf());
    ASSERT_TRUE(game.click("MoreGamesButton"));
    EXPECT_TRUE(game.object("MoreGamesNote")->activeInHierarchy());
    EXPECT_EQ(game.component<engine::TextLabel>("MoreGamesNote")->text, "No other games loaded");
    EXPECT_EQ(game.traceCount("host MoreGame"), 1);  // the host still hears it
}

TEST(LevelListStars, APillBehindEveryLevelWithStarsOrALock) {
    GameFixture game({{1, oneStep}, {2, oneStep}, {3, oneStep}}, 0);
    LevelRecords(game.runtime()).offer(1, 0, 5, 1);
    ASSERT_TRUE(game.click("LevelsButton"));
    const std::string list = "Canvas/LevelList/";
    EXPECT_TRUE(game.object(list + "LevelButton1/StarsPill")->activeSelf());
    EXPECT_EQ(game.component<engine::TextLabel>(list + "LevelButton1/Stars")->text, "★☆☆");
    // Level 2 is open and unplayed: nothing to show, no pill.
    EXPECT_FALSE(game.object(list + "LevelButton2/StarsPill")->activeSelf());
    EXPECT_TRUE(game.object(list + "LevelButton3/StarsPill")->activeSelf());  // the lock
}

TEST(HintPulse, BeatsForAMomentThenStandsStill) {
    GameFixture game(oneStep, 2);
    game.tapKey(engine::Key::H);
    engine::SceneObject* arrow = game.object("PlayAids/HintArrow");
    ASSERT_TRUE(arrow->activeSelf());
    float largest = 0.0f;
    for (int frame = 0; frame < 80; ++frame) {
        game.frames(1);
        largest = std::max(largest, arrow->localScale().x);
    }
    EXPECT_GT(largest, 1.15f);
    game.runSeconds(HintGiver::pulseSeconds);
    EXPECT_EQ(arrow->localScale(), glm::vec3(1.0f));
    const glm::vec3 rest = arrow->localScale();
    game.runSeconds(1.0);
    EXPECT_EQ(arrow->localScale(), rest);
}

}  // namespace
