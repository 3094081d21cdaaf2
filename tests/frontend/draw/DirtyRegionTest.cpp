// Which part of the window a frame draws again, from the things of the frame
// on screen and of the new one.
#include "frontend/draw/DirtyRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontend {
namespace {

// Feeds a region of a 400 by 400 window either two item lists to compare or single places, then
// checks the rectangles it ends up with. Expected coordinates are written in terms of the region's
// margin, so they follow a change of it. They still rely on a margin of at most 10, because boxes
// starting at 10 must not be cut at the window's edge.
constexpr SDL_Rect window{0, 0, 400, 400};
constexpr int m = DirtyRegion::margin;

// Items share fingerprint 1 unless told otherwise, so two with the same box compare as unchanged;
// another print stands for new content in the same place.
draw::DrawList::Item item(float x0, float y0, float x1, float y1, std::uint64_t print = 1,
                          bool scaled = false) {
    draw::DrawList::Item made;
    made.box.min = {x0, y0};
    made.box.max = {x1, y1};
    made.fingerprint = print;
    made.scaled = scaled;
    return made;
}

// SDL_Rect holds a size, so the margin counts twice in it: rect(10, 10, 24, 20) is 14 + 2m wide.
// Nothing is cut at the window here; cases reaching an edge spell their rectangle out.
SDL_Rect rect(int x0, int y0, int x1, int y1) {
    return {x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m};
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string text(const std::vector<SDL_Rect>& rects) {
    std::string made;
    for (const SDL_Rect& r : rects) {
        made += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) +
                "x" + std::to_string(r.h) + ") ";
    }
    return made;
}

TEST(DirtyRegion, HoldsTheOldAndNewPlaceOfWhatChangedOnly) {
    const std::vector<draw::DrawList::Item> still{item(10, 10, 20, 20), item(300, 300, 310, 310)};
    const struct {
        const char* name;
        std::vector<draw::DrawList::Item> shown;
        std::vector<draw::DrawList::Item> now;
        // Compared by index, so the order counts too. For the thing leaving the window, both boxes
        // join to x 385 to 402 and the right side is cut at 400, leaving a width of 15 + m.
        std::vector<SDL_Rect> expected;
    } cases[] = {
        {"nothing changed", still, still, {}},
        {"one thing moved a little",
         {item(10, 10, 20, 20), item(300, 300, 310, 310)},
         {item(14, 10, 24, 20), item(300, 300, 310, 310)},
         {rect(10, 10, 24, 20)}},
        {"one thing changed in place",
         {item(10, 10, 20, 20), item(300, 300, 310, 310)},
         {item(10, 10, 20, 20, 2), item(300, 300, 310, 310)},
         {rect(10, 10, 20, 20)}},
        {"two things far apart",
         still,
         {item(10, 10, 20, 21), item(300, 300, 310, 311)},
         {rect(10, 10, 20, 21), rect(300, 300, 310, 311)}},
        {"a thing gone", still, {item(10, 10, 20, 20)}, {rect(300, 300, 310, 310)}},
        {"a thing new", {item(10, 10, 20, 20)}, still, {rect(300, 300, 310, 310)}},
        {"a thing leaving the window",
         {item(385, 10, 395, 20)},
         {item(392, 10, 402, 20)},
         {{385 - m, 10 - m, 400 - (385 - m), 20 - 10 + 2 * m}}},
        {"a thing wholly outside", {item(500, 10, 510, 20)}, {item(520, 10, 530, 20)}, {}},
    };
    for (const auto& c : cases) {
        DirtyRegion region(window);
        region.addChanges(c.shown, c.now);
        ASSERT_EQ(region.rects().size(), c.expected.size())
            << c.name << ": " << text(region.rects());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_TRUE(same(region.rects()[i], c.expected[i]))
                << c.name << ": " << text(region.rects());
    }
}

TEST(DirtyRegion, RectanglesStayDisjointAndFew) {
    DirtyRegion region(window);
    region.add(item(10, 10, 30, 30).box);
    region.add(item(25, 25, 50, 50).box);  // overlaps the first: merged
    ASSERT_EQ(region.rects().size(), 1u);
    EXPECT_TRUE(same(region.rects()[0], rect(10, 10, 50, 50)));
    for (int i = 0; i < 8; ++i) {
        // Boxes 5 wide start at 80, 120 and so on to 360, so 35 pixels lie between neighbours
        // before margins are added.
        const float x = 80.0f + 40.0f * static_cast<float>(i);
        region.add(item(x, 200, x + 5, 205).box);
    }
    EXPECT_LE(region.rects().size(), DirtyRegion::maxRects);
    for (std::size_t i = 0; i < region.rects().size(); ++i) {
        for (std::size_t j = i + 1; j < region.rects().size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&region.rects()[i], &region.rects()[j]))
                << text(region.rects());
    }
}

// A scaled picture reaching into the region must lie wholly inside it;
// triangles may be cut.
TEST(DirtyRegion, GrowsOverPicturesItReachesButNotOverShapes) {
    const std::vector<draw::DrawList::Item> frame{
        item(40, 10, 60, 20),                 // the thing that moved
        item(55, 15, 120, 18, 7, false),      // a shape it overlaps
        item(58, 5, 90, 12, 8, true),         // a picture it overlaps
        item(85, 0, 140, 8, 9, true),         // a picture the grown region then reaches
        item(300, 300, 320, 320, 10, true)};  // a picture far away
    DirtyRegion region(window);
    region.add(frame[0].box);
    // The moved box ends at x 60, so the picture from 58 to 90 is taken in; the region then meets
    // the one starting at 85, which carries it to 140 and up to the window's top.
    region.closeOver(frame);
    ASSERT_EQ(region.rects().size(), 1u) << text(region.rects());
    EXPECT_TRUE(same(region.rects()[0], {40 - m, 0, 140 + m - 40 + m, 20 + m}))
        << text(region.rects());
}

TEST(DirtyRegion, ShareIsOfTheWindow) {
    DirtyRegion region(window);
    EXPECT_TRUE(region.empty());
    EXPECT_EQ(region.share(), 0.0);
    // A plain SDL_Rect goes in without a margin, so the area is exactly 200 * 200 of 160000.
    region.add(SDL_Rect{0, 0, 200, 200});
    EXPECT_DOUBLE_EQ(region.share(), 0.25);
    EXPECT_EQ(region.area(), 40000);
}

}  // namespace
}  // namespace frontend
