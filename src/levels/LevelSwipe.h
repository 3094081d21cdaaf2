// The swipe detection a level asks for (`swipe [release-only] [MIN]`).
// The minimum distance is in screen pixels.
#pragma once

namespace levels {

struct LevelSwipe {
    bool releaseOnly = false;
    float minDistance = 20;

    friend bool operator==(const LevelSwipe&, const LevelSwipe&) = default;
};

}  // namespace levels
