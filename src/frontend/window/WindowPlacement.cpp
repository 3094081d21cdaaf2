/*
 * Computes window rectangles with integer arithmetic alone, without calling SDL. Both methods
 * subtract the decorations from the usable area to get the room for the drawable part, and return
 * the drawable part's rectangle.
 */
#include "frontend/window/WindowPlacement.h"

#include <algorithm>

namespace frontend {

namespace {

// The position along one axis that keeps [start, start + length) inside
// [lowest, lowest + room), the low edge winning when it cannot all fit.
int within(int start, int length, int lowest, int room) {
    // With room 1920 from 0, a length of 400 starting at 1800 moves to 1520; a length of 2000
    // would give -80, which the low edge raises to 0.
    return std::max(lowest, std::min(start, lowest + room - length));
}

}  // namespace

SDL_Rect WindowPlacement::firstWindow(const SDL_Rect& usable, const WindowFrame& frame,
                                      SDL_Point minimum) {
    const int roomWidth = usable.w - frame.left - frame.right;
    const int roomHeight = usable.h - frame.top - frame.bottom;
    int width = roomWidth;
    int height = roomHeight;
    // Compares the two shapes by cross-multiplying, which avoids a rounded ratio. A room of 1920
    // by 1040 gives 30720 >= 9360, so the height limits and the width becomes 1040 * 9 / 16 = 585.
    if (roomWidth * aspectHeight >= roomHeight * aspectWidth) {
        width = roomHeight * aspectWidth / aspectHeight;
    } else {
        height = roomWidth * aspectHeight / aspectWidth;
    }
    width = std::max(width, minimum.x);
    height = std::max(height, minimum.y);
    const int x = usable.x + frame.left + (roomWidth - width) / 2;
    const int y = usable.y + frame.top + (roomHeight - height) / 2;
    // A minimum larger than the room makes the centring offset negative; the maximum then pins the
    // top left corner, and the excess runs off to the right and bottom.
    return {std::max(x, usable.x + frame.left), std::max(y, usable.y + frame.top), width, height};
}

SDL_Rect WindowPlacement::keptOn(const SDL_Rect& window, const WindowFrame& frame,
                                 const SDL_Rect& usable, bool shrink, SDL_Point minimum) {
    SDL_Rect kept = window;
    const int roomWidth = usable.w - frame.left - frame.right;
    const int roomHeight = usable.h - frame.top - frame.bottom;
    if (shrink) {
        kept.w = std::max(minimum.x, std::min(kept.w, roomWidth));
        kept.h = std::max(minimum.y, std::min(kept.h, roomHeight));
    }
    // The decorated outer edge is what gets clamped, so the left border is taken off before and
    // added back after.
    kept.x = within(kept.x - frame.left, kept.w + frame.left + frame.right, usable.x, usable.w) +
             frame.left;
    kept.y = within(kept.y - frame.top, kept.h + frame.top + frame.bottom, usable.y, usable.h) +
             frame.top;
    return kept;
}

}  // namespace frontend
