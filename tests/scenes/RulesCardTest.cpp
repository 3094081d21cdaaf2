// The rules card on a screen with keys (the desktop) lists the keys; on a
// touch-only screen (a phone's page) it leaves them off and is shorter, its
// button still inside it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "support/GameFixture.h"

namespace {

// One level for both cases, stored under build index 1 whichever scene the game starts on.
const char* const level = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";

// Joins the card's labels in a fixed order, one line each. A name that finds no label adds
// nothing, so the result tells which lines the card has.
std::string cardText(GameFixture& game) {
    std::string text;
    for (const char* name : {"RulesLine0", "RulesLine1", "RulesKeys0", "RulesKeys1", "RulesKeys2",
                             "RulesKeys3", "RulesKeys4"}) {
        if (auto* label = game.component<engine::TextLabel>(name)) text += label->text + "\n";
    }
    return text;
}

struct CardCase {
    const char* name;
    int scene;
};

class RulesCard : public ::testing::TestWithParam<CardCase> {};

TEST_P(RulesCard, ListsTheKeysOnlyWhereThereAreKeys) {
    // The map form of the fixture keeps the level at index 1 while the game starts on scene 0 or
    // 1; the single-level form would tie the two together.
    GameFixture game(std::map<int, std::string>{{1, level}}, GetParam().scene);
    ASSERT_TRUE(game.object("RulesCard")) << "a first launch shows the card";
    const std::string withKeys = cardText(game);
    EXPECT_NE(withKeys.find("Tab / Shift+Tab"), std::string::npos) << withKeys;
    EXPECT_NE(withKeys.find("Q quit"), std::string::npos) << withKeys;
    // The height is kept as a number because the scene, and its widgets with it, is loaded anew
    // below.
    const float fullHeight =
        game.component<engine::Widget>(GetParam().scene == 0 ? "RulesCardBox" : "RulesCard")
            ->screenRect()
            .size()
            .y;

    // The switch comes before the reload, so the card is built with it already on.
    game.runtime().setTouchOnly(true);
    game.runtime().loadScene(GetParam().scene);
    game.frames(2);
    const std::string touch = cardText(game);
    // Comparing the whole text also rules out the key lines, since each label found would add at
    // least a line break.
    EXPECT_EQ(touch,
              "Drag a snake's head into a free cell; the body follows.\n"
              "Bring every snake to the exit. Stuck? Undo, or a Hint.\n");
    const auto* box =
        game.component<engine::Widget>(GetParam().scene == 0 ? "RulesCardBox" : "RulesCard");
    ASSERT_TRUE(box);
    EXPECT_LT(box->screenRect().size().y, fullHeight * 0.75f);
    const auto* close = game.component<engine::Button>("RulesCloseButton");
    ASSERT_TRUE(close);
    const engine::ScreenRect button = close->screenRect();
    // Two opposite corners inside an upright rectangle put the whole button inside.
    EXPECT_TRUE(box->screenRect().contains(button.min) && box->screenRect().contains(button.max));
    // Nothing overlaps the button: the second rules line ends above it.
    const auto* line = game.component<engine::Widget>("RulesLine1");
    // Here y grows upward: min.y is the line's lower edge, max.y the button's upper one.
    EXPECT_GT(line->screenRect().min.y, button.max.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, RulesCard,
                         ::testing::Values(CardCase{"Home", 0}, CardCase{"Level", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
