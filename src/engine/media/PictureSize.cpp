/*
 * Scales a size by the tighter of its two side ratios.
 */
#include "engine/media/PictureSize.h"

#include <algorithm>
#include <cmath>

namespace engine {

PictureSize PictureSize::fittedTo(PictureSize bound) const {
    double scale = 1.0;
    if (bound.width > 0) scale = std::min(scale, static_cast<double>(bound.width) / width);
    if (bound.height > 0) scale = std::min(scale, static_cast<double>(bound.height) / height);
    if (scale >= 1.0) return *this;
    const auto side = [&](int length, int limit) {
        // A thin picture keeps at least one pixel: 1000x2 bounded to 100x100 scales by 0.1, and
        // the height 0.2 rounds to 0, then becomes 1.
        const int scaled = std::max(1, static_cast<int>(std::lround(length * scale)));
        return limit > 0 ? std::min(scaled, limit) : scaled;
    };
    return {side(width, bound.width), side(height, bound.height)};
}

}  // namespace engine
