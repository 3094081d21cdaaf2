// A level of pieces alone (the sandbox's): its title under the level label,
// no snake rules card, no Hint and no move counter, and a roaming snake that
// the board keeps in view.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "support/GameFixture.h"

namespace {

const char* followLevel = R"(snakegrid-level 1
size 7 8
exit 6,3 right
piece follow 1,2 5
title Sandbox: follow the leader
)";

const char* snakeLevel = R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
title First Slither
)";

bool shown(GameFixture& game, const std::string& name) {
    engine::SceneObject* object = game.object(name);
    return object && object->activeInHierarchy();
}

struct AidsCase {
    const char* name;
    const char* level;
    const char* title;
    bool snakeAids;  // the rules card, Hint and the move counter
};

class LevelAids : public ::testing::TestWithParam<AidsCase> {};

TEST_P(LevelAids, TheTitleShowsAndTheSnakeAidsOnlyWithASnake) {
    GameFixture game(GetParam().level, 1);
    EXPECT_EQ(game.component<engine::TextLabel>("LevelTitle")->text, GetParam().title);
    for (const char* aid : {"RulesCard", "HintButton", "MoveCounter"}) {
        EXPECT_EQ(shown(game, aid), GetParam().snakeAids) << aid;
    }
    EXPECT_TRUE(shown(game, "UndoButton"));
    game.tapKey(engine::Key::H);
    EXPECT_EQ(shown(game, "PlayAids/HintArrow"), GetParam().snakeAids);
    EXPECT_FALSE(shown(game, "HintMessage"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAids,
                         ::testing::Values(AidsCase{"PiecesAlone", followLevel,
                                                    "Sandbox: follow the leader", false},
                                           AidsCase{"ASnake", snakeLevel, "First Slither", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PiecesOnlyLevel, ALevelWithoutATitleHasNoTitleLabel) {
    GameFixture game("snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n", 2);
    EXPECT_EQ(game.object("LevelTitle"), nullptr);
}

// Steered in a circle, straight on, and hard into each wall in turn: the head
// never gets more than a frame's travel past the board's edge.
TEST(PiecesOnlyLevel, TheBoardHoldsTheRoamingSnake) {
    GameFixture game(followLevel, 1);
    engine::SceneObject* head = game.object("Pieces/Piece1/Head");
    ASSERT_NE(head, nullptr);
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (const float steer : {0.0f, 1.0f, -0.3f, 0.0f, 0.5f}) {
        game.runtime().input().setAxis("Horizontal", steer);
        for (int frame = 0; frame < 600; ++frame) {
            game.frames(1);
            low = glm::min(low, glm::vec2(head->position()));
            high = glm::max(high, glm::vec2(head->position()));
        }
    }
    const float slack = 0.1f;
    EXPECT_GE(low.x, -0.5f - slack);
    EXPECT_GE(low.y, -0.5f - slack);
    EXPECT_LE(high.x, 6.5f + slack);
    EXPECT_LE(high.y, 7.5f + slack);
    EXPECT_GT(high.x - low.x, 4.0f);  // it did roam
}

}  // namespace
