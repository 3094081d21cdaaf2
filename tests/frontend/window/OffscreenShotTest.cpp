/*
 * Renders a small level without a window and checks the picture by sampling single pixels at the
 * centres of board cells. The fixture turns a cell into a pixel through the game's own cell
 * positions, and the tests compare that colour with the tile colours or the snake's current one.
 * Game state such as a pause or a hit is set before rendering, since the picture shows the game as
 * it stands at that call.
 */
#include "frontend/window/OffscreenShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/LineDrawer.h"
#include "support/GameFixture.h"

namespace frontend {
namespace {

// The snake lies in the bottom-left corner, so a drawing upside down or
// mirrored puts the wrong colours under the cells.
const char* const level = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 1,1 0,1 0,0\n";

struct Rgb {
    int r, g, b;
};

// Lets a failed check print the sampled colour as numbers.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << c.r << "," << c.g << "," << c.b;
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Channels from 0 to 1 become 0 to 255, rounded to nearest: 0.5 gives 127.5 and so 128.
Rgb rgbOf(glm::vec4 colour) {
    return {static_cast<int>(std::lround(colour.x * 255)),
            static_cast<int>(std::lround(colour.y * 255)),
            static_cast<int>(std::lround(colour.z * 255))};
}

class OffscreenShotTest : public ::testing::Test {
protected:
    // The drawn colour at the centre of board cell (x, y).
    Rgb cell(const Image& image, int x, int y) {
        // Board points count y upwards from the bottom while image rows count down from the top,
        // so y is flipped: in a picture 1920 high, y 0 is row 1919.
        const glm::vec2 point = game.cellPoint(x, y);
        const auto pixel =
            image.pixel(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
        return {pixel[0], pixel[1], pixel[2]};
    }
    Rgb snakeColour() { return rgbOf(game.component<engine::LineDrawer>("Snake1Group")->color); }

    // GoogleTest builds a new fixture for each test, so a pause or a hit does not carry over to
    // the next one.
    GameFixture game{level};
    const Rgb tile{56, 64, 82};
    const Rgb exitTile{33, 115, 92};
};

TEST_F(OffscreenShotTest, TheFrameHasTheScreensSize) {
    const Image image = OffscreenShot::render(game.runtime());
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
    EXPECT_EQ(image.rgba.size(), 1080u * 1920u * 4u);
}

TEST_F(OffscreenShotTest, CellsSnakeAndExitStandWhereTheCameraShowsThem) {
    const Image image = OffscreenShot::render(game.runtime());
    EXPECT_TRUE(near(cell(image, 0, 1), snakeColour(), 3)) << cell(image, 0, 1);
    EXPECT_TRUE(near(cell(image, 0, 0), snakeColour(), 3)) << cell(image, 0, 0);
    EXPECT_TRUE(near(cell(image, 3, 1), exitTile, 3)) << cell(image, 3, 1);
    for (const glm::ivec2 empty :
         {glm::ivec2(0, 2), glm::ivec2(2, 0), glm::ivec2(3, 2), glm::ivec2(2, 1)}) {
        EXPECT_TRUE(near(cell(image, empty.x, empty.y), tile, 3))
            << empty.x << "," << empty.y << ": " << cell(image, empty.x, empty.y);
    }
}

TEST_F(OffscreenShotTest, ThePauseOverlayDarkensTheBoard) {
    ASSERT_TRUE(game.click("PauseButton"));
    const Image image = OffscreenShot::render(game.runtime());
    const Rgb dimmed = cell(image, 0, 2);  // left of the overlay's card
    // The tile's channels add up to 202, so the dimmed cell must stay below 101.
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (tile.r + tile.g + tile.b) / 2) << dimmed;
}

TEST_F(OffscreenShotTest, AHitFlashesTheSnake) {
    game.object("Snake1Root")->getComponent<engine::Animator>()->setBool("Hit", true);
    const Image image = OffscreenShot::render(game.runtime());
    const Rgb flashed = cell(image, 0, 0);
    EXPECT_GT(flashed.r, snakeColour().r + 60) << flashed;
}

TEST_F(OffscreenShotTest, AnUnwritablePathIsReportedNotThrown) {
    std::string error;
    // A missing parent folder fails even for root, where a mere lack of write permission would
    // not.
    EXPECT_FALSE(OffscreenShot::write(game.runtime(), "/no/such/folder/shot.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace frontend
