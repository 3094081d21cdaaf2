// Every static the game registers has a reset that brings it back to the value
// it has when the program starts (zero, false), as the test fixture relies on.
#include <gtest/gtest.h>

#include <variant>

#include "board/SnakeSelectionCheck.h"
#include "flow/LevelManager.h"
#include "flow/UImanager.h"
#include "support/GameFixture.h"

namespace {

bool atStart(const engine::StaticsRegistry::Value& value) {
    return std::visit([](auto v) { return v == decltype(v){}; }, value);
}

TEST(StaticsReset, EveryRegisteredStaticStartsAfresh) {
    GameFixture game("snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 3 2,1 1,1 0,1\n");
    engine::StaticsRegistry& statics = game.runtime().statics();
    UImanager::LoadingNum = UImanager::LoadingRequest::refresh;
    UImanager::sceneIndexLoading = 7;
    LevelManager::lastNum = LevelManager::StartRequest::lastPlay;
    for (int variant = 1; variant <= 5; ++variant) {
        SnakeSelectionCheck::select(variant);
        ASSERT_FALSE(atStart(statics.entries()[2 + variant].second()));
    }
    statics.resetAll();
    for (const auto& [name, read] : statics.entries()) EXPECT_TRUE(atStart(read())) << name;
    EXPECT_FALSE(SnakeSelectionCheck::snake5Selected);
    EXPECT_EQ(UImanager::sceneIndexLoading, 0);
}

}  // namespace
