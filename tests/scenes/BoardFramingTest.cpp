#include "scenes/BoardFraming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/ui/Camera.h"
#include "engine/ui/ViewFit.h"
#include "support/GameFixture.h"

namespace scenes {
namespace {

// A wide board leaving right, a tall one leaving up, one leaving left and one
// leaving down, so both limits of the fit and every side of the road show.
struct Case {
    const char* level;
    int columns;
    int rows;
    glm::vec2 wayPoint;  // the exit cell + 3 cells along its side
};
const Case wideRight{
    "snakegrid-level 1\nsize 7 3\nexit 6,1 right\nsnake 1 2,1 1,1 0,1\n", 7, 3, {9, 1}};
const Case tallUp{"snakegrid-level 1\nsize 3 8\nexit 1,7 up\nsnake 1 1,2 1,1 1,0\n", 3, 8, {1, 10}};
const Case squareLeft{
    "snakegrid-level 1\nsize 5 5\nexit 0,2 left\nsnake 1 2,2 3,2 4,2\n", 5, 5, {-3, 2}};
const Case squareDown{
    "snakegrid-level 1\nsize 5 6\nexit 2,0 down\nsnake 1 2,2 2,3 2,4\n", 5, 6, {2, -3}};

// Screen pixels with y downward from the top, as a screenshot reads.
glm::vec2 onScreen(const engine::Camera& camera, glm::vec2 world, glm::vec2 screen) {
    const glm::vec3 point = camera.worldToScreenPoint({world, 0.0f});
    return {point.x, screen.y - point.y};
}

// Every cell and the road up to its way point, with the margin around them,
// stand inside the window and between the top bar and the play bar.
void expectBoardInView(GameFixture& game, const Case& level, glm::vec2 screen) {
    const engine::Camera& camera = *game.runtime().mainCamera();
    const float bar = engine::ViewFit::stripPixels(screen, engine::ViewFit::barHeight);
    const glm::vec2 low = glm::min(glm::vec2(-0.5f), level.wayPoint) - engine::ViewFit::boardMargin;
    const glm::vec2 high =
        glm::max(glm::vec2(level.columns - 0.5f, level.rows - 0.5f), level.wayPoint) +
        engine::ViewFit::boardMargin;
    for (const glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
        const glm::vec2 point = onScreen(camera, corner, screen);
        const std::string where = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        EXPECT_GE(point.x, -0.5f) << where;
        EXPECT_LE(point.x, screen.x + 0.5f) << where;
        EXPECT_GE(point.y, bar - 0.5f) << where;
        EXPECT_LE(point.y, screen.y - bar + 0.5f) << where;
    }
    // Centred in the room left: the spare room is shared evenly on both sides.
    const glm::vec2 a = onScreen(camera, low, screen);
    const glm::vec2 b = onScreen(camera, high, screen);
    EXPECT_NEAR(a.x + b.x, screen.x, 1.0f);
    EXPECT_NEAR(a.y + b.y, screen.y, 1.0f);
}

// The camera is framed in the frames themselves: the level's first frame,
// then every frame after the screen's size changed, whoever runs them.
TEST(BoardFraming, TheFirstFrameFramesTheBoard) {
    for (const Case* level : {&wideRight, &tallUp, &squareLeft, &squareDown}) {
        GameFixture game(level->level);
        game.frames(1);
        expectBoardInView(game, *level, game.runtime().screenSize());
        EXPECT_FLOAT_EQ(game.runtime().mainCamera()->object().position().z, -10.0f);
    }
}

TEST(BoardFraming, EveryWindowShapeShowsTheBoardAndItsRoadBetweenTheBars) {
    const std::vector<glm::vec2> screens{{1080, 1920}, {540, 960},  {1920, 1080}, {1000, 1000},
                                         {700, 2200},  {400, 1900}, {2400, 600}};
    for (const Case* level : {&wideRight, &tallUp, &squareLeft, &squareDown}) {
        GameFixture game(level->level);
        game.frames(1);
        for (const glm::vec2& screen : screens) {
            game.runtime().setScreenSize(screen);
            game.frames(1);
            expectBoardInView(game, *level, screen);
        }
    }
}

TEST(BoardFraming, ALandscapeWindowGivesTheBoardTheWholeHeightBetweenTheBars) {
    GameFixture game(squareLeft.level);
    game.frames(1);
    const glm::vec2 screen{1920, 1080};
    game.runtime().setScreenSize(screen);
    game.frames(1);
    const engine::Camera& camera = *game.runtime().mainCamera();
    const float bar = engine::ViewFit::stripPixels(screen, engine::ViewFit::barHeight);
    const float top =
        onScreen(camera, {0.0f, squareLeft.rows - 0.5f + engine::ViewFit::boardMargin}, screen).y;
    const float bottom = onScreen(camera, {0.0f, -0.5f - engine::ViewFit::boardMargin}, screen).y;
    EXPECT_NEAR(top, bar, 1.0f);
    EXPECT_NEAR(bottom, screen.y - bar, 1.0f);
}

TEST(BoardFraming, ANewLevelIsMeasuredAfresh) {
    GameFixture game({{1, wideRight.level}, {2, tallUp.level}}, 1);
    game.frames(1);
    game.runtime().loadScene(2);
    game.frames(1);
    expectBoardInView(game, tallUp, game.runtime().screenSize());
}

// The framing follows the cells shown.
TEST(BoardFraming, HiddenCellsLeaveTheFrame) {
    GameFixture game(squareDown.level);
    game.frames(1);
    const glm::vec3 before = game.runtime().mainCamera()->object().position();
    for (int x = 0; x < squareDown.columns; ++x)
        game.object("Grid " + std::to_string(x) + "," + std::to_string(squareDown.rows - 1))
            ->setActive(false);
    game.frames(1);
    EXPECT_NEAR(game.runtime().mainCamera()->object().position().y, before.y - 0.5f, 1e-4f);
}

}  // namespace
}  // namespace scenes
