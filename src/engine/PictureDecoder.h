// Turns downloaded bytes into a picture: PNG through stb_image, JPEG through
// libjpeg-turbo. Anything else, a damaged file or one larger than the size
// limit gives no picture. A plain function of bytes, so it can be fuzzed on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/Picture.h"

namespace engine {

class PictureDecoder {
public:
    static constexpr int maxSide = 4096;

    // Pivot at the bottom-left corner, 100 image pixels per world unit.
    static std::optional<Picture> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
