/*
 * Checks that the camera shows the whole board in windows of different shapes without disturbing
 * the view the scene was built with. Each test starts a game from level text, applies the fit
 * once, then changes the window or the level and applies it again. The outcome is read from the
 * camera, either as its orthographic size or by projecting board points to pixels. One BoardFit
 * lives through all the steps on a game, so whatever it remembers between calls is tested too.
 */
#include "frontend/BoardFit.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Widget.h"
#include "support/GameFixture.h"

namespace frontend {
namespace {

// A wide board (7x3) and a tall one (3x8), so both limits of the fit show.
const char* const wideLevel = "snakegrid-level 1\nsize 7 3\nexit 6,1 right\nsnake 1 2,1 1,1 0,1\n";
const char* const tallLevel = "snakegrid-level 1\nsize 3 8\nexit 1,7 up\nsnake 1 1,2 1,1 1,0\n";

// Every cell, with the wall around it, stands inside the screen and clear of
// the top and bottom bars; the camera still looks at the board's middle.
void expectBoardInView(GameFixture& game, glm::vec2 screen, int columns, int rows) {
    engine::Camera* camera = game.runtime().mainCamera();
    // The bar's height is in reference units, and the tighter side of the window sets the scale to
    // pixels.
    const float bar = BoardFit::barHeight * std::min(screen.x / engine::Widget::referenceWidth,
                                                     screen.y / engine::Widget::referenceHeight);
    // Cell centres lie on whole numbers, so half a cell plus one cell of wall gives -1.5 at one
    // end and (columns - 1) + 1.5 at the other: 7.5 for seven columns.
    for (const glm::vec2 corner :
         {glm::vec2(-1.5f, -1.5f), glm::vec2(columns + 0.5f, rows + 0.5f)}) {
        const glm::vec3 point = camera->worldToScreenPoint({corner.x, corner.y, 0.0f});
        EXPECT_GE(point.x, 0.0f) << screen.x << "x" << screen.y;
        EXPECT_LE(point.x, screen.x) << screen.x << "x" << screen.y;
        // One pixel of slack, as the board may end right at a bar.
        EXPECT_GE(point.y, bar - 1.0f) << screen.x << "x" << screen.y;
        EXPECT_LE(point.y, screen.y - bar + 1.0f) << screen.x << "x" << screen.y;
    }
    const glm::vec3 middle =
        camera->worldToScreenPoint({(columns - 1) * 0.5f, (rows - 1) * 0.5f, 0.0f});
    EXPECT_NEAR(middle.x, screen.x * 0.5f, 1.0f);
    EXPECT_NEAR(middle.y, screen.y * 0.5f, 1.0f);
}

TEST(BoardFit, TheBuildersViewStandsWhileTheWindowKeepsItsShape) {
    GameFixture game(wideLevel);
    engine::Camera* camera = game.runtime().mainCamera();
    const float built = camera->orthographicSize;
    BoardFit fit;
    fit.apply(game.runtime());
    EXPECT_FLOAT_EQ(camera->orthographicSize, built);
    // Half of 1080x1920 on both sides, so the same 9:16 shape; the orthographic size is in world
    // units and must not follow the pixel count.
    game.runtime().setScreenSize({540.0f, 960.0f});
    fit.apply(game.runtime());
    EXPECT_FLOAT_EQ(camera->orthographicSize, built);
    game.runtime().setScreenSize({1920.0f, 1080.0f});
    fit.apply(game.runtime());
    EXPECT_NE(camera->orthographicSize, built);
    game.runtime().setScreenSize({1080.0f, 1920.0f});
    fit.apply(game.runtime());
    // Back in the first shape the size must be exactly the built one, so fits may not build up on
    // each other.
    EXPECT_FLOAT_EQ(camera->orthographicSize, built);
}

TEST(BoardFit, EveryWindowShapeShowsTheWholeBoard) {
    struct Case {
        const char* level;
        int columns;
        int rows;
    };
    const std::vector<glm::vec2> screens{
        {1920, 1080}, {1000, 1000}, {700, 2200}, {400, 1900}, {2400, 600}};
    for (const Case& level : {Case{wideLevel, 7, 3}, Case{tallLevel, 3, 8}}) {
        GameFixture game(level.level);
        BoardFit fit;
        fit.apply(game.runtime());
        for (const glm::vec2& screen : screens) {
            game.runtime().setScreenSize(screen);
            fit.apply(game.runtime());
            expectBoardInView(game, screen, level.columns, level.rows);
        }
    }
}

TEST(BoardFit, ANewLevelIsMeasuredAfresh) {
    GameFixture game({{1, wideLevel}, {2, tallLevel}}, 1);
    BoardFit fit;
    fit.apply(game.runtime());
    game.runtime().loadScene(2);
    game.frames(1);
    // Read before the fit runs, from the new scene's own camera; a fit still holding the wide
    // board's measure would change it.
    const float built = game.runtime().mainCamera()->orthographicSize;
    fit.apply(game.runtime());
    EXPECT_FLOAT_EQ(game.runtime().mainCamera()->orthographicSize, built);
}

}  // namespace
}  // namespace frontend
