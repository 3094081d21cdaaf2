// A frame laid out with no renderer at all: level 1's lists hold its cells,
// its snake and the hand, drawn with the fake source's textures, and the
// still lists are laid out again only when what they show changes.
#include "draw/FrameLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "FakeTextures.h"
#include "draw/SceneInventory.h"
#include "support/GameFixture.h"

namespace draw {
namespace {

std::string levelOne() {
    std::ifstream file(std::string(SNAKEGRID_SOURCE_DIR) + "/levels/001.level");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The vertices the list draws with one texture (id 0: plain colour).
std::size_t verticesWith(const DrawList& list, std::uint32_t id) {
    std::size_t count = 0;
    for (const DrawList::Batch& batch : list.batches())
        if (batch.texture.id == id) count += batch.vertices.size();
    return count;
}

bool textured(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches())
        if (batch.texture && !batch.indices.empty()) return true;
    return false;
}

class FrameLayoutTest : public ::testing::Test {
protected:
    GameFixture game{levelOne()};
    FakeTextures textures;
    FrameLayout layout{textures, false};
};

TEST_F(FrameLayoutTest, LevelOneIsDrawnWithTheSourcesTextures) {
    game.runSeconds(1.0);  // the hand faded in
    const FrameLayout::Changes first = layout.layOut(game.runtime());
    EXPECT_TRUE(first.board && first.widgets);
    // Every cell of the 4x5 board is the tile stamped once, unscaled.
    EXPECT_EQ(verticesWith(layout.board(), FakeTextures::tileId), 20u * 4u);
    for (const DrawList::Item& item : layout.boardItems()) EXPECT_FALSE(item.scaled);
    for (const DrawList* list :
         {&layout.board(), &layout.widgets(), &layout.moving(), &layout.overlay()}) {
        for (const DrawList::Batch& batch : list->batches()) {
            if (batch.texture) {
                EXPECT_TRUE(textures.handedOut(batch.texture));
            }
        }
    }
    EXPECT_TRUE(textured(layout.widgets())) << "the level's labels";

    // The moving list: the leading item, then a shadow and a body per snake,
    // the snake's cursor and the hand's dots, ring and picture.
    const SceneInventory scene = SceneInventory::take(game.runtime());
    ASSERT_EQ(scene.bodies.size(), 1u);
    ASSERT_EQ(scene.hands.size(), 1u);
    EXPECT_EQ(layout.movingItems().size(), 1u + 2u + scene.cursors.size() + 3u);
    const DrawList::Item& body = layout.movingItems()[2];
    EXPECT_FALSE(body.box.empty());
    EXPECT_NE(layout.movingItems()[1].fingerprint, body.fingerprint);
    // The hand is the emoji, drawn at the text's size from a larger picture.
    EXPECT_TRUE(textured(layout.moving()));
    EXPECT_TRUE(layout.movingItems().back().scaled);
    EXPECT_TRUE(layout.animating()) << "the hand moves with the clock";
    EXPECT_FALSE(layout.inOrder());
    EXPECT_TRUE(layout.overlayItems().size() == 1u && layout.overlayItems()[0].box.empty());
}

TEST_F(FrameLayoutTest, WithoutATileCellsAreDrawnShapeByShape) {
    textures.withTile = false;
    layout.layOut(game.runtime());
    EXPECT_FALSE(textured(layout.board()));
    // A plate, an edge and a tile for each of the 20 cells, more than four
    // corners each.
    EXPECT_GT(verticesWith(layout.board(), 0), 20u * 3u * 4u);
}

TEST_F(FrameLayoutTest, StillListsAreLaidOutAgainOnlyWhenWhatTheyShowChanges) {
    layout.layOut(game.runtime());
    const std::uint64_t boardKey = layout.boardKey();
    const std::uint64_t widgetKey = layout.widgetKey();
    EXPECT_NE(boardKey, 0u);
    EXPECT_EQ(textures.forgotten, 1);

    game.frames(10);
    const std::vector<DrawList::Item> hand = layout.movingItems();
    EXPECT_FALSE(layout.layOut(game.runtime()).board);
    EXPECT_EQ(layout.boardKey(), boardKey);
    EXPECT_EQ(layout.widgetKey(), widgetKey);
    EXPECT_EQ(textures.forgotten, 1) << "textures are forgotten only at a new layout";
    EXPECT_NE(layout.movingItems(), hand) << "the hand went on";

    layout.invalidate();
    const FrameLayout::Changes again = layout.layOut(game.runtime());
    EXPECT_TRUE(again.board && again.widgets);
    EXPECT_EQ(layout.boardKey(), boardKey);
    EXPECT_EQ(textures.forgotten, 2);

    game.runtime().setScreenSize({720.0f, 1280.0f});
    const FrameLayout::Changes resized = layout.layOut(game.runtime());
    EXPECT_TRUE(resized.board && resized.widgets);
    EXPECT_NE(layout.boardKey(), boardKey);

    layout.setDebugLines(true);
    EXPECT_TRUE(layout.layOut(game.runtime()).board);
    EXPECT_TRUE(layout.debugLines());
}

// A snake dragged one cell: the board's items stay as they were, so a
// front end redraws none of it; the snake's shadow and body change.
TEST(FrameLayoutDrag, ADraggedSnakeChangesOnlyTheMovingList) {
    GameFixture game("snakegrid-level 1\nsize 4 5\nexit 3,2 right\nsnake 1 1,2 0,2 0,1\n");
    FakeTextures textures;
    FrameLayout layout{textures, false};
    game.press({1, 2});
    game.frames(5);
    layout.layOut(game.runtime());
    const std::vector<DrawList::Item> board = layout.boardItems();
    const std::vector<DrawList::Item> before = layout.movingItems();
    game.moveTo({2, 2});
    game.frames(20);
    layout.layOut(game.runtime());
    EXPECT_EQ(layout.boardItems(), board);
    const std::vector<DrawList::Item>& after = layout.movingItems();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after[1], before[1]) << "the shadow";
    EXPECT_NE(after[2], before[2]) << "the body";
    EXPECT_EQ(after[0], before[0]);
}

// A software renderer's lists: opaque fills unblended, moving things without
// their soft edges (fewer vertices for the same snake).
TEST(FrameLayoutSoftware, OpaqueFillsApartAndHardEdgesWhileMoving) {
    GameFixture game{levelOne()};
    FakeTextures textures;
    FrameLayout soft(textures, true);
    FrameLayout gpu(textures, false);
    soft.layOut(game.runtime());
    gpu.layOut(game.runtime());
    bool unblended = false;
    for (const DrawList::Batch& batch : soft.board().batches()) unblended |= !batch.blended;
    EXPECT_TRUE(unblended);
    for (const DrawList::Batch& batch : gpu.board().batches()) EXPECT_TRUE(batch.blended);
    EXPECT_LT(verticesWith(soft.moving(), 0), verticesWith(gpu.moving(), 0));
}

}  // namespace
}  // namespace draw
