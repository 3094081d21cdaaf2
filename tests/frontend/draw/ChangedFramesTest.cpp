// Frames drawn only where something changed must show, pixel for pixel, what
// a whole redraw of the same state shows: a scene is stepped through a drag,
// the hand's cycle, a hit, the pause overlay, a win with its confetti and the
// victory window, and a resize, and every frame is compared.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LineDrawer.h"
#include "frontend/draw/SceneRenderer.h"
#include "frontend/files/FrameCapture.h"
#include "frontend/window/GameWindow.h"
#include "frontend/window/SdlContext.h"
#include "frontend/window/SdlHandles.h"
#include "scenes/BoardFraming.h"
#include "support/GameFixture.h"
#include "support/ScopedVariable.h"
#include "support/TestData.h"

namespace frontend {
namespace {

// Two snakes, one headed for the exit, and the tutorial hand.
const std::string level = readTestData("hand-level.level");

constexpr int width = 360;
constexpr int height = 640;
// The X server's format for a 24-bit window.
constexpr Uint32 windowFormat = SDL_PIXELFORMAT_RGB888;

// A software renderer on a surface that keeps its pixels between frames, as
// the window's framebuffer does.
class Canvas {
public:
    Canvas(engine::Log& log, int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, windowFormat)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          scene_(renderer_.get(), log, true, windowFormat) {}

    SceneRenderer& scene() { return scene_; }
    Image pixels() const { return FrameCapture::read(renderer_.get()); }

private:
    SurfaceHandle surface_;
    RendererHandle renderer_;
    SceneRenderer scene_;
};

// Where two frames differ, for the failure message; "" when they do not.
std::string difference(const Image& shown, const Image& whole) {
    if (shown.width != whole.width || shown.height != whole.height)
        return "sizes differ: " + std::to_string(shown.width) + "x" + std::to_string(shown.height) +
               " against " + std::to_string(whole.width) + "x" + std::to_string(whole.height);
    long count = 0;
    std::string first;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const auto a = shown.pixel(x, y);
            const auto b = whole.pixel(x, y);
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
            if (count++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return count ? std::to_string(count) + " pixels differ," + first : "";
}

class ChangedFramesTest : public ::testing::Test {
protected:
    ChangedFramesTest() {
        // Pictures are scaled as in the window.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        game.runtime().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        // Framed for the new size now, as every later frame frames itself.
        game.runtime().mainCamera()->object().getComponent<scenes::BoardFraming>()->frame();
    }

    engine::Runtime& runtime() { return game.runtime(); }

    // Draws what changed in this frame onto the kept pixels and compares them
    // with a whole frame drawn afresh.
    void check(const std::string& step) {
        shown.scene().prepare(runtime());
        const SceneRenderer::DrawnArea& area = shown.scene().drawChanges();
        partFrames += area.whole ? 0 : 1;
        Canvas fresh(runtime().log(), width, height);
        fresh.scene().prepare(runtime());
        fresh.scene().draw();
        const std::string differs = difference(shown.pixels(), fresh.pixels());
        EXPECT_EQ(differs, "") << step;
    }
    void framesChecked(int count, int every, const std::string& step) {
        for (int i = 0; i < count; i += every) {
            game.frames(every);
            check(step + " +" + std::to_string(i + every));
        }
    }
    // Glides the pressed pointer from cell to cell, a few moves a cell.
    void glide(glm::ivec2 from, glm::ivec2 to, const std::string& step) {
        const glm::vec2 a = game.cellPoint(from.x, from.y);
        const glm::vec2 b = game.cellPoint(to.x, to.y);
        for (int i = 1; i <= 5; ++i) {
            game.movePixel(a + (b - a) * (static_cast<float>(i) / 5.0f));
            check(step + " move " + std::to_string(i));
        }
    }

    GameFixture game{level};
    SdlContext sdl{0};
    Canvas shown{game.runtime().log(), width, height};
    int partFrames = 0;
};

TEST_F(ChangedFramesTest, ADragAcrossCellsAndTheHandsCycle) {
    check("start");
    framesChecked(150, 3, "hand");
    game.press({2, 2});
    check("pressed");
    glide({2, 2}, {3, 2}, "to 3,2");
    game.frames(10);
    check("settled at 3,2");
    glide({3, 2}, {3, 3}, "to 3,3");
    glide({3, 3}, {2, 3}, "to 2,3");
    game.release();
    framesChecked(60, 2, "released");
    EXPECT_GT(partFrames, 40) << "frames were drawn whole";
}

// With the pointer held still, frames are drawn while the snake eases into
// its cell and then no more.
TEST_F(ChangedFramesTest, FramesStopOnceNothingMoves) {
    game.object("HandTut")->setActive(false);
    game.press({2, 2});
    glide({2, 2}, {3, 2}, "to 3,2");
    // Two seconds to settle (it takes under one).
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        game.frames(1);
        if (shown.scene().prepare(runtime()))
            drawn += shown.scene().drawChanges().rects.empty() ? 0 : 1;
    }
    EXPECT_LT(drawn, 90);
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        EXPECT_FALSE(shown.scene().prepare(runtime())) << "frame " << i;
        EXPECT_TRUE(shown.scene().drawChanges().rects.empty()) << "frame " << i;
    }
    check("still");
    game.release();
}

// The hand's scaled picture stays put (the clock is held) while a short line
// moves round and under it, so the changed rectangles reach into the picture
// from every side: it must come out as in a whole frame.
TEST_F(ChangedFramesTest, APictureOverAMovingThingIsNotCut) {
    game.frames(40);
    engine::SceneObject& probe = game.scene().createObject("Probe");
    auto& line = probe.addComponent<engine::LineDrawer>();
    line.width = 0.15f;
    line.setPositionCount(2);
    const glm::vec3 tip = game.position("HandHelper");
    check("hand shown");
    for (float dy = -1.5f; dy <= 0.51f; dy += 0.25f) {
        for (float dx = -1.0f; dx <= 1.51f; dx += 0.25f) {
            line.setPosition(0, tip + glm::vec3(dx, dy, 1.0f));
            line.setPosition(1, tip + glm::vec3(dx + 0.1f, dy + 0.05f, 1.0f));
            check("line at " + std::to_string(dx) + "," + std::to_string(dy));
        }
    }
    EXPECT_GT(partFrames, 60);
}

// A line reaching up through the top bar is drawn in order, so the bar stays
// on top of it; those frames are drawn in parts too, from the lists.
TEST_F(ChangedFramesTest, AThingUnderTheTopBarIsDrawnInParts) {
    game.object("HandTut")->setActive(false);
    engine::SceneObject& probe = game.scene().createObject("Probe");
    auto& line = probe.addComponent<engine::LineDrawer>();
    line.width = 0.3f;
    line.setPositionCount(2);
    check("start");
    for (float x = -0.5f; x <= 4.51f; x += 0.25f) {
        line.setPosition(0, {x, 3.0f, 0.0f});
        line.setPosition(1, {x + 0.4f, 14.0f, 0.0f});
        check("line at " + std::to_string(x));
    }
    EXPECT_GT(partFrames, 15);
}

TEST_F(ChangedFramesTest, AHitShakesTheSnake) {
    check("start");
    game.object("Snake1Root")->getComponent<engine::Animator>()->setBool("Hit", true);
    framesChecked(20, 1, "shaking");
    game.object("Snake1Root")->getComponent<engine::Animator>()->setBool("Hit", false);
    framesChecked(4, 1, "still again");
}

TEST_F(ChangedFramesTest, ThePauseOverlayComesAndGoes) {
    framesChecked(30, 3, "hand");
    ASSERT_TRUE(game.click("PauseButton"));
    framesChecked(30, 3, "paused");
    ASSERT_TRUE(game.click("ResumeButton"));
    framesChecked(30, 3, "resumed");
}

TEST_F(ChangedFramesTest, AWinWithConfettiAndTheVictoryWindow) {
    check("start");
    game.press({2, 2});
    glide({2, 2}, {3, 2}, "first snake");
    glide({3, 2}, {4, 2}, "first snake");
    game.release();
    framesChecked(60, 3, "first snake escapes");
    game.press({1, 4});
    for (const glm::ivec2& cell : {glm::ivec2(2, 4), glm::ivec2(3, 4), glm::ivec2(4, 4),
                                   glm::ivec2(4, 3), glm::ivec2(4, 2)}) {
        game.moveTo(cell);
        game.moveTo(cell);
        check("second snake");
    }
    game.release();
    framesChecked(360, 4, "won");
    ASSERT_TRUE(runtime().log().contains("onlyonce")) << "the level was not won";
}

// The real window's software path under SDL's offscreen driver: changed
// rectangles go to the framebuffer, a resize draws the whole frame again.
class ChangedWindowFramesTest : public ::testing::Test {
protected:
    ChangedWindowFramesTest() {
        window = std::make_unique<GameWindow>(WindowSettings{width, height}, game.runtime().log());
        game.runtime().setScreenSize(window->drawableSize());
    }

    void present(const std::string& step) {
        window->present(game.runtime());
        const glm::vec2 size = window->drawableSize();
        Canvas fresh(game.runtime().log(), static_cast<int>(size.x), static_cast<int>(size.y));
        fresh.scene().prepare(game.runtime());
        fresh.scene().draw();
        EXPECT_EQ(difference(window->capture(), fresh.pixels()), "") << step;
    }

    ScopedVariable driver{"SDL_VIDEODRIVER", "offscreen"};
    GameFixture game{level};
    std::unique_ptr<GameWindow> window;
};

TEST_F(ChangedWindowFramesTest, DragFramesAndAResize) {
    present("start");
    game.press({2, 2});
    for (int i = 0; i < 8; ++i) {
        game.movePixel(game.cellPoint(2, 2) + glm::vec2(6.0f * static_cast<float>(i), 0.0f));
        present("drag " + std::to_string(i));
    }
    game.release();
    game.frames(20);
    present("released");
    window->resize(420, 600);
    ASSERT_TRUE(window->pumpEvents(game.runtime()));
    EXPECT_EQ(window->drawableSize(), glm::vec2(420.0f, 600.0f));
    present("resized");
    game.frames(9);
    present("hand after the resize");
}

}  // namespace
}  // namespace frontend
