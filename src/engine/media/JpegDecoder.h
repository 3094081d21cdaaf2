// Turns JPEG bytes into RGBA pixels with libjpeg-turbo. A damaged file, a
// warning from the decoder (a truncated or corrupt scan), a colour space other
// than grey, RGB or YCbCr, a side over the limit, more scans than maxScans or
// more working memory than maxWorkingBytes gives no picture; the decoder's
// errors come back here instead of ending the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/media/Picture.h"
#include "engine/media/PictureSize.h"

namespace engine {

class JpegDecoder {
public:
    // A progressive file of many scans costs a pass over the whole picture per
    // scan: a few hundred tiny scans take seconds. Ordinary encoders use ten
    // or so.
    static constexpr int maxScans = 64;
    // The decoder's own buffers (a progressive picture keeps every
    // coefficient of the image until its last scan).
    static constexpr long maxWorkingBytes = 128L * 1024 * 1024;

    // `atLeast` lets the decoder shrink by 1/2, 1/4 or 1/8 while decoding as
    // long as both sides stay at least that large; {} decodes at full size.
    static std::optional<Picture> decode(std::span<const std::uint8_t> bytes, int maxSide,
                                         PictureSize atLeast = {});
    // The size the header gives, or nothing when the header is refused.
    static std::optional<PictureSize> measure(std::span<const std::uint8_t> bytes, int maxSide);

    // The start-of-image marker the decoder insists on.
    static bool looksLikeJpeg(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
