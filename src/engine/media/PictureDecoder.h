// Turns downloaded bytes into a picture: PNG through stb_image, JPEG through
// libjpeg-turbo. Anything else, a damaged file or one larger than the size
// limit gives no picture. A picture larger than the bound it is asked to fit
// is shrunk (JPEG partly while decoding). A plain function of bytes, so it
// can be fuzzed on its own; safe to call on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/media/Picture.h"
#include "engine/media/PictureSize.h"

namespace engine {

class PictureDecoder {
public:
    static constexpr int maxSide = 4096;

    // Pivot at the bottom-left corner, 100 image pixels per world unit: a
    // shrunk picture keeps the world size of the image. With a bound, the
    // picture is the image's size fitted to it (PictureSize::fittedTo).
    static std::optional<Picture> decode(std::span<const std::uint8_t> bytes,
                                         PictureSize bound = {});
    // The size the file's header gives, checked as decode checks it; nothing
    // for bytes decode would refuse before reading any pixels.
    static std::optional<PictureSize> measure(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
