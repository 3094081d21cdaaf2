// The window finds what to draw by each object's look, so renaming or
// retagging objects in a scene builder changes nothing it draws.
#include "draw/SceneInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/LineDrawer.h"
#include "look/Look.h"
#include "support/GameFixture.h"

namespace draw {
namespace {

// A 4x3 board with a hole at 1,2, an exit-left cell, two snakes and two hands
// (the second hidden at the start).
const char* const level =
    "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nhole 1,2\nexit-left 0,0\n"
    "snake 4 2,1 1,1 0,1\nsnake 2 3,0 2,0 1,0\nhands 2\n";

std::vector<int> variantsOf(const std::vector<const engine::LineDrawer*>& lines) {
    std::vector<int> variants;
    for (const engine::LineDrawer* line : lines)
        variants.push_back(engine::Look::of(line->object())->variant);
    std::sort(variants.begin(), variants.end());
    return variants;
}

void expectLevelInventory(engine::Runtime& runtime) {
    const SceneInventory scene = SceneInventory::take(runtime);
    EXPECT_EQ(scene.cells.size(), 11u);  // 12 cells less the hole
    EXPECT_EQ(scene.walls.size(), 19u);  // the ring around the board, and the hole
    ASSERT_EQ(scene.exits.size(), 1u);
    EXPECT_EQ(scene.exits.front()->position(), glm::vec3(3.0f, 1.0f, 0.0f));
    ASSERT_EQ(scene.leftExits.size(), 1u);
    EXPECT_EQ(scene.leftExits.front()->position(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(scene.roads.size(), 1u);
    EXPECT_EQ(variantsOf(scene.bodies), (std::vector<int>{2, 4}));
    EXPECT_TRUE(scene.plainLines.empty());
    EXPECT_EQ(scene.cursors.size(), 2u);
    EXPECT_EQ(scene.hands.size(), 1u);
    EXPECT_FALSE(scene.widgets.empty());
}

TEST(SceneInventory, ALevelIsSortedByLook) {
    GameFixture game(level);
    expectLevelInventory(game.runtime());
}

TEST(SceneInventory, NamesAndTagsPlayNoPart) {
    GameFixture game(level);
    for (engine::SceneObject* object : game.runtime().allObjects()) {
        object->setName("Renamed");
        object->setTag("Untagged");
    }
    expectLevelInventory(game.runtime());
}

// Every piece kind, the follow snake's grown parts and a placement are drawn
// as pieces; the follow snake's hidden template is not.
TEST(SceneInventory, PiecesAreSortedByLookWithTheirKind) {
    GameFixture game(
        "snakegrid-level 1\nsize 6 3\nexit 5,1 right\npiece touch 0,0\npiece unit 1,0\n"
        "piece free 2,0\npiece keys 3,0\npiece pointer 4,0\npiece follow 0,2 3\n"
        "placement 5,2\n");
    std::vector<int> kinds;
    for (const engine::SceneObject* piece : SceneInventory::take(game.runtime()).pieces)
        kinds.push_back(engine::Look::of(*piece)->variant);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6, 7}));
}

}  // namespace
}  // namespace draw
