// Where the window goes: the first one as large as the usable area holds in
// portrait 9:16, decorations included, and a window brought back onto the
// usable area, shrunk only where its size was not asked for.
#include "frontend/window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

constexpr SDL_Point minimum{240, 320};
constexpr WindowFrame titleBar{24, 1, 1, 1};

::testing::AssertionResult inside(const SDL_Rect& window, const WindowFrame& frame,
                                  const SDL_Rect& usable) {
    const bool fits = window.x - frame.left >= usable.x && window.y - frame.top >= usable.y &&
                      window.x + window.w + frame.right <= usable.x + usable.w &&
                      window.y + window.h + frame.bottom <= usable.y + usable.h;
    if (fits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << window.x << "," << window.y << " " << window.w << "x" << window.h;
}

TEST(WindowPlacement, TheFirstWindowIsTheLargestPortraitThatFits) {
    struct Case {
        SDL_Rect usable;
        WindowFrame frame;
        int width;
        int height;
    };
    const Case cases[] = {
        // A laptop with a panel at the top: the height decides.
        {{0, 27, 1366, 741}, titleBar, 402, 716},
        {{0, 0, 1920, 1080}, WindowFrame{}, 607, 1080},
        // A narrow, tall display: the width decides.
        {{0, 0, 500, 1400}, WindowFrame{}, 500, 888},
        // Smaller than the least window: the least window.
        {{0, 0, 200, 300}, WindowFrame{}, 240, 320},
    };
    for (const Case& c : cases) {
        const SDL_Rect made = WindowPlacement::firstWindow(c.usable, c.frame, minimum);
        EXPECT_EQ(made.w, c.width);
        EXPECT_EQ(made.h, c.height);
        if (c.width >= minimum.x && c.usable.w >= minimum.x) {
            EXPECT_TRUE(inside(made, c.frame, c.usable));
        }
    }
}

TEST(WindowPlacement, AWindowTallerThanTheScreenComesBackOntoIt) {
    const SDL_Rect usable{0, 27, 1366, 741};
    // Made 1200 tall at the top of the screen: shrunk to the room and moved
    // so that the title bar is on screen.
    const SDL_Rect tall{400, 10, 540, 1200};
    const SDL_Rect kept = WindowPlacement::keptOn(tall, titleBar, usable, true, minimum);
    EXPECT_TRUE(inside(kept, titleBar, usable));
    EXPECT_EQ(kept.w, 540);
    EXPECT_EQ(kept.h, 741 - 25);
    // A size asked for stays; the title bar still comes on screen first.
    const SDL_Rect asked = WindowPlacement::keptOn(tall, titleBar, usable, false, minimum);
    EXPECT_EQ(asked.h, 1200);
    EXPECT_EQ(asked.y, usable.y + titleBar.top);
    // Off the right and bottom edges: moved back whole.
    const SDL_Rect off =
        WindowPlacement::keptOn({1200, 600, 400, 600}, titleBar, usable, true, minimum);
    EXPECT_TRUE(inside(off, titleBar, usable));
    EXPECT_EQ(off.w, 400);
    // Wider than the screen (a landscape window dragged wide): narrowed to the room.
    const SDL_Rect wide =
        WindowPlacement::keptOn({0, 100, 2000, 600}, titleBar, usable, true, minimum);
    EXPECT_TRUE(inside(wide, titleBar, usable));
    EXPECT_EQ(wide.w, 1366 - 2);
    // Inside already: left where it is.
    const SDL_Rect still{100, 100, 300, 500};
    const SDL_Rect same = WindowPlacement::keptOn(still, titleBar, usable, true, minimum);
    EXPECT_EQ(same.x, 100);
    EXPECT_EQ(same.y, 100);
}

}  // namespace
}  // namespace frontend
