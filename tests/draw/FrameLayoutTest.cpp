// A frame laid out with no renderer at all: level 1's lists hold its cells,
// its snake and the hand, drawn with the fake source's textures, and the
// still lists are laid out again only when what they show changes.
#include "draw/FrameLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeTextures.h"
#include "draw/SceneInventory.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "look/Look.h"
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

    // A camera that moves (a follow camera) moves the board.
    engine::SceneObject& camera = game.runtime().mainCamera()->object();
    camera.setPosition(camera.position() + glm::vec3(0.5f, 0.0f, 0.0f));
    const FrameLayout::Changes panned = layout.layOut(game.runtime());
    EXPECT_TRUE(panned.board);
    EXPECT_FALSE(panned.widgets);
}

// What a widget shows is in its key: each change lays the widgets out again,
// and the board stays.
TEST_F(FrameLayoutTest, EveryChangeToAButtonLaysOutTheWidgets) {
    const std::vector<void (*)(engine::Button&)> changes{
        [](engine::Button& button) { button.icon = button.icon == "pause" ? "play" : "pause"; },
        [](engine::Button& button) { button.label += "!"; },
        [](engine::Button& button) { button.interactable = !button.interactable; },
        [](engine::Button& button) { button.color.x *= 0.5f; },
        [](engine::Button& button) { button.setPressed(!button.pressed()); },
        [](engine::Button& button) { button.setFocused(!button.focused()); },
    };
    engine::Button* button = nullptr;
    for (engine::SceneObject* object : game.runtime().allObjects())
        if (auto* found = object->getComponent<engine::Button>(); found && !button) button = found;
    ASSERT_NE(button, nullptr);
    layout.layOut(game.runtime());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i](*button);
        const FrameLayout::Changes changed = layout.layOut(game.runtime());
        EXPECT_TRUE(changed.widgets) << "change " << i;
        EXPECT_FALSE(changed.board) << "change " << i;
    }
}

// A cell switched off leaves the board: its tile is no longer stamped.
TEST_F(FrameLayoutTest, ACellSwitchedOffLeavesTheBoard) {
    layout.layOut(game.runtime());
    engine::SceneObject* cell = nullptr;
    for (engine::SceneObject* object : game.runtime().allObjects())
        if (!cell && engine::Look::is(*object, engine::LookRole::Cell)) cell = object;
    ASSERT_NE(cell, nullptr);
    cell->setActive(false);
    EXPECT_TRUE(layout.layOut(game.runtime()).board);
    EXPECT_EQ(verticesWith(layout.board(), FakeTextures::tileId), 19u * 4u);
}

// A button's label is measured as it is drawn, bold, so one with room is set
// at the button's own text size rather than shrunk to fit. (The room is
// worked out as a difference of positions, whose rounding can cost the
// label one pixel of size.)
TEST_F(FrameLayoutTest, AButtonLabelWithRoomIsSetAtItsSize) {
    layout.layOut(game.runtime());
    int labels = 0;
    for (engine::SceneObject* object : game.runtime().allObjects()) {
        const auto* button = object->getComponent<engine::Button>();
        if (!button || button->label.empty() || !object->activeInHierarchy()) continue;
        if (!button->enabled()) continue;
        const auto size = static_cast<int>(std::round(button->screenRect().size().y * 0.36f));
        bool found = false;
        for (const FakeTextures::Asked& asked : textures.asked)
            found |= asked.text == button->label && asked.bold &&
                     (asked.pixelSize == size || asked.pixelSize == size - 1);
        EXPECT_TRUE(found) << button->label << " at " << size;
        ++labels;
    }
    EXPECT_GT(labels, 0);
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
