// The window's icon: a small snake on a board tile, drawn with the game's own
// painter into a surface, so that a desktop's task bar shows the game.
#pragma once

#include <SDL.h>

namespace frontend {

class WindowIcon {
public:
    static constexpr int side = 64;

    // Sets the icon; a failure leaves the desktop's default icon.
    static void apply(SDL_Window* window);
};

}  // namespace frontend
