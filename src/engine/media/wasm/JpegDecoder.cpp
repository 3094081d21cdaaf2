#include "engine/media/JpegDecoder.h"

#include "engine/media/wasm/JpegHost.h"

namespace engine {

namespace {
// The wasm build has no threads: set once by the host before the game runs.
JpegHost host;
}  // namespace

void useJpegHost(JpegHost given) {
    host = given;
}

// libjpeg has no wasm build: a JPEG is decoded by the host when it gives a
// decoder (the page's browser), at full size (PictureDecoder shrinks it to its
// bound), and refused otherwise, as a file the decoder refuses is.
std::optional<Picture> JpegDecoder::decode(std::span<const std::uint8_t> bytes, int maxSide,
                                           PictureSize) {
    const std::optional<PictureSize> size = measure(bytes, maxSide);
    if (!size || !host.pixels) return std::nullopt;
    Picture picture;
    picture.width = size->width;
    picture.height = size->height;
    picture.rgba.resize(size->bytes());
    if (!host.pixels(bytes, picture.rgba)) return std::nullopt;
    return picture;
}

std::optional<PictureSize> JpegDecoder::measure(std::span<const std::uint8_t> bytes, int maxSide) {
    if (!host.measure || !looksLikeJpeg(bytes)) return std::nullopt;
    const std::optional<PictureSize> size = host.measure(bytes);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > maxSide ||
        size->height > maxSide)
        return std::nullopt;
    return size;
}

bool JpegDecoder::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

}  // namespace engine
