// Where the window goes on the desktop, worked out from the display's usable
// area (the screen less its panels) and the window manager's decorations:
// the first window is the largest portrait 9:16 window that fits, and a
// window is kept from lying off that area.
#pragma once

#include <SDL.h>

namespace frontend {

// The decorations around the window's drawable area, in window points.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

class WindowPlacement {
public:
    static constexpr int aspectWidth = 9;
    static constexpr int aspectHeight = 16;

    // The largest 9:16 window, decorations included, within `usable`, centred
    // in it; never smaller than `minimum`.
    static SDL_Rect firstWindow(const SDL_Rect& usable, const WindowFrame& frame,
                                SDL_Point minimum);
    // `window` moved so that it and its decorations lie within `usable`, its
    // title bar first; with `shrink`, made smaller first where it is larger
    // than `usable` (never below `minimum`).
    static SDL_Rect keptOn(const SDL_Rect& window, const WindowFrame& frame, const SDL_Rect& usable,
                           bool shrink, SDL_Point minimum);
};

}  // namespace frontend
