// Turns JPEG bytes into RGBA pixels with libjpeg-turbo. A damaged file, a
// warning from the decoder (a truncated or corrupt scan), a colour space other
// than grey, RGB or YCbCr, or a side over the limit gives no picture; the
// decoder's errors come back here instead of ending the process.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/Picture.h"

namespace engine {

class JpegDecoder {
public:
    static std::optional<Picture> decode(std::span<const std::uint8_t> bytes, int maxSide);

    // The start-of-image marker the decoder insists on.
    static bool looksLikeJpeg(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
