// The game's icon: a small snake on a board tile, drawn with the game's own
// painter on a square of any size, for the window, the installed icons and a
// web page's manifest.
#pragma once

namespace draw {

class Painter;

class AppIconPainter {
public:
    // The icon's own square is this many units a side.
    static constexpr float units = 64.0f;

    // Draws the icon filling the painter's screen, `pixels` a side.
    static void draw(Painter& painter, float pixels);
};

}  // namespace draw
