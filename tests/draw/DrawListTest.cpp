// The draw list's batches, items and fingerprints, which a front end relies
// on to tell what changed and how to hand it to its renderer.
#include "draw/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw/AppIconPainter.h"
#include "draw/Painter.h"

namespace draw {
namespace {

constexpr glm::vec2 screen{200.0f, 100.0f};
constexpr glm::vec4 white{1.0f};

DrawList::Item onlyItem(const DrawList& list) {
    const std::vector<DrawList::Item> items = list.items();
    EXPECT_EQ(items.size(), 1u);
    return items.front();
}

struct PictureCase {
    const char* name;
    engine::ScreenRect rect;
    glm::ivec2 texels;
    bool scaled;
};

class PictureScaleTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureScaleTest, APictureIsScaledWhenItsWholePixelsDifferFromItsTexels) {
    DrawList list;
    Painter painter(list, screen);
    painter.image({1, 1}, GetParam().texels, GetParam().rect, white);
    EXPECT_EQ(onlyItem(list).scaled, GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureScaleTest,
    ::testing::Values(PictureCase{"AtItsSize", {{10.0f, 10.0f}, {42.0f, 26.0f}}, {32, 16}, false},
                      PictureCase{
                          "HalfAPixelOff", {{10.5f, 10.5f}, {42.5f, 26.5f}}, {32, 16}, false},
                      PictureCase{"Wider", {{10.0f, 10.0f}, {43.0f, 26.0f}}, {32, 16}, true},
                      PictureCase{"Taller", {{10.0f, 10.0f}, {42.0f, 27.0f}}, {32, 16}, true},
                      PictureCase{"Smaller", {{10.0f, 10.0f}, {26.0f, 18.0f}}, {32, 16}, true}),
    [](const auto& info) { return info.param.name; });

TEST(DrawList, OnlyTheItemWithAScaledPictureIsMarked) {
    DrawList list;
    Painter painter(list, screen);
    painter.image({1, 1}, {10, 10}, {{0.0f, 0.0f}, {20.0f, 20.0f}}, white);
    painter.beginItem();
    painter.image({1, 1}, {10, 10}, {{30.0f, 0.0f}, {40.0f, 10.0f}}, white);
    const std::vector<DrawList::Item> items = list.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].scaled);
    EXPECT_FALSE(items[1].scaled);
    list.clear();
    painter.image({1, 1}, {10, 10}, {{30.0f, 0.0f}, {40.0f, 10.0f}}, white);
    EXPECT_FALSE(onlyItem(list).scaled) << "clear() forgets the marks";
}

// The same triangles with other pixels (a new key), or from another texture,
// are another thing drawn; the same ones again are the same thing.
TEST(DrawList, FingerprintsFollowTheTextureAndItsKey) {
    const auto printOf = [](TextureRef texture) {
        DrawList list;
        Painter painter(list, screen);
        painter.image(texture, {10, 10}, {{0.0f, 0.0f}, {10.0f, 10.0f}}, white);
        return onlyItem(list).fingerprint;
    };
    EXPECT_EQ(printOf({3, 7}), printOf({3, 7}));
    EXPECT_NE(printOf({3, 7}), printOf({3, 8}));
    EXPECT_NE(printOf({3, 7}), printOf({4, 7}));
}

// Items are compared with the n-th item of the last frame: one drawn after a
// longer or shorter item in the same batch keeps its fingerprint.
TEST(DrawList, AnItemsFingerprintDoesNotDependOnTheItemsBeforeIt) {
    const auto secondPrint = [](int dotsBefore) {
        DrawList list;
        Painter painter(list, screen);
        for (int i = 0; i < dotsBefore; ++i)
            painter.circle({10.0f + 5.0f * static_cast<float>(i), 10.0f}, 2.0f, white);
        painter.beginItem();
        painter.circle({100.0f, 50.0f}, 8.0f, white);
        const std::vector<DrawList::Item> items = list.items();
        EXPECT_EQ(items.size(), 2u);
        return items.back().fingerprint;
    };
    EXPECT_EQ(secondPrint(1), secondPrint(3));
}

TEST(DrawList, ItemsHaveTheBoxOfTheirVerticesInWindowPixels) {
    DrawList list;
    Painter painter(list, screen);
    painter.image({1, 1}, {10, 10}, {{10.0f, 20.0f}, {30.0f, 50.0f}}, white);
    const DrawList::Item item = onlyItem(list);
    // y runs down from the top of the 100 pixel high screen.
    EXPECT_EQ(item.box.min, glm::vec2(10.0f, 50.0f));
    EXPECT_EQ(item.box.max, glm::vec2(30.0f, 80.0f));
}

TEST(DrawList, BatchesChangeWithTheTextureAndTheBlending) {
    DrawList list(true);
    Painter painter(list, screen);
    const engine::ScreenRect box{{0.0f, 0.0f}, {10.0f, 10.0f}};
    painter.image({1, 1}, {10, 10}, box, white);
    painter.image({1, 1}, {10, 10}, box, white);
    painter.image({2, 1}, {10, 10}, box, white);
    painter.polygon(std::vector<glm::vec2>{{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}}, white);
    const auto batches = list.batches();
    ASSERT_GE(batches.size(), 4u);
    EXPECT_EQ(batches[0].texture, (TextureRef{1, 1}));
    EXPECT_EQ(batches[0].vertices.size(), 8u);
    EXPECT_EQ(batches[1].texture, (TextureRef{2, 1}));
    EXPECT_FALSE(batches[2].texture);
    EXPECT_FALSE(batches[2].blended) << "an opaque fill, kept apart";
    EXPECT_TRUE(batches[3].blended) << "its soft edge";
    // An image with nothing to show draws nothing.
    painter.image({}, {10, 10}, box, white);
    painter.image({1, 1}, {10, 10}, box, glm::vec4(0.0f));
    EXPECT_EQ(list.batches().size(), batches.size());
}

// The icon fills the square it is drawn on at any size, and stays inside it
// (but for the one-pixel soft edge).
TEST(AppIconPainter, FillsTheSquareItIsDrawnOn) {
    for (const float side : {16.0f, 64.0f, 256.0f}) {
        DrawList list;
        Painter painter(list, glm::vec2(side));
        AppIconPainter::draw(painter, side);
        const DrawList::Item icon = onlyItem(list);
        EXPECT_GE(icon.box.min.x, -1.0f) << side;
        EXPECT_GE(icon.box.min.y, -1.0f) << side;
        EXPECT_LE(icon.box.max.x, side + 1.0f) << side;
        EXPECT_LE(icon.box.max.y, side + 1.0f) << side;
        EXPECT_GT(icon.box.max.x - icon.box.min.x, side * 0.9f) << side;
    }
}

}  // namespace
}  // namespace draw
