// Shrinks RGBA pixels to a smaller size by averaging the source pixels each
// target pixel covers (a box filter): a big picture keeps its detail evenly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/PictureSize.h"

namespace engine {

// `rgba` holds `from` pixels row by row from the top; `to` is no larger on
// either side.
std::vector<std::uint8_t> shrinkPixels(const std::vector<std::uint8_t>& rgba, PictureSize from,
                                       PictureSize to);

}  // namespace engine
