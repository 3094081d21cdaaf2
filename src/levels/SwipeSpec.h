// The swipe detection a level asks for (`swipe [release-only] [MIN]`).
// The minimum distance is in screen pixels.
#pragma once

namespace levels {

struct SwipeSpec {
    bool releaseOnly = false;
    float minDistance = 20;

    friend bool operator==(const SwipeSpec&, const SwipeSpec&) = default;
};

}  // namespace levels
