// The game's icon: a small snake on a board tile, drawn with the game's own
// painter at any size: the window's icon, so that a desktop's task bar shows
// the game, and the installed icons (tools/icons.cpp).
#pragma once

#include <SDL.h>

#include "frontend/files/Image.h"

namespace frontend {

class WindowIcon {
public:
    // The window's icon is this many pixels square.
    static constexpr int side = 64;

    // The icon `size` pixels square; empty when it cannot be drawn.
    static Image render(int size);
    // Sets the icon; a failure leaves the desktop's default icon.
    static void apply(SDL_Window* window);
};

}  // namespace frontend
