#include "engine/media/JpegDecoder.h"

namespace engine {

// libjpeg has no wasm build: a JPEG is recognised but gives no picture, as a
// file the decoder refuses does (a page decodes pictures with the browser).
std::optional<Picture> JpegDecoder::decode(std::span<const std::uint8_t>, int, PictureSize) {
    return std::nullopt;
}

std::optional<PictureSize> JpegDecoder::measure(std::span<const std::uint8_t>, int) {
    return std::nullopt;
}

bool JpegDecoder::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

}  // namespace engine
