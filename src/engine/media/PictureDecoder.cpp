#include "engine/media/PictureDecoder.h"

#include "engine/media/JpegDecoder.h"
#include "engine/media/PictureShrink.h"

#include <algorithm>
#include <climits>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

int bigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bigEndian16(bytes, at)) << 16 |
           static_cast<std::uint32_t>(bigEndian16(bytes, at + 2));
}

// The decoder grows its buffer to the length a PNG data chunk claims before it
// reads the chunk, so a few bytes claiming a gigabyte cost a gigabyte. Every
// chunk must fit in the bytes there are, the last one too: the decoder acts on
// a length and type with fewer than 12 bytes of frame left.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t signature = 8;
    constexpr std::size_t header = 8;  // length and type
    constexpr std::size_t frame = 12;  // length, type and checksum
    std::size_t at = signature;
    while (at + header <= bytes.size()) {
        if (at + frame > bytes.size()) return false;
        const std::size_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - frame) return false;
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' &&
                         bytes[at + 7] == 'D';
        if (end) return true;
        at += frame + length;
    }
    return true;
}

bool isPng(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof signature &&
           std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

// The PNG's chunks are checked before stb_image reads any of it.
std::optional<PictureSize> measurePng(std::span<const std::uint8_t> bytes, int maxSide) {
    if (!pngChunksFit(bytes)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return std::nullopt;
    return PictureSize{width, height};
}

// Only after measurePng has checked the chunks and the size.
std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + PictureSize{width, height}.bytes());
    stbi_image_free(pixels);
    return picture;
}

bool acceptedLength(std::span<const std::uint8_t> bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

// Shrinks a decoded picture to `size`; its world size stays that of the image.
void shrink(Picture& picture, PictureSize size) {
    const PictureSize decoded{picture.width, picture.height};
    if (decoded == size) return;
    picture.rgba = shrinkPixels(picture.rgba, decoded, size);
    picture.width = size.width;
    picture.height = size.height;
}

}  // namespace

std::optional<PictureSize> PictureDecoder::measure(std::span<const std::uint8_t> bytes) {
    if (!acceptedLength(bytes)) return std::nullopt;
    if (JpegDecoder::looksLikeJpeg(bytes)) return JpegDecoder::measure(bytes, maxSide);
    if (isPng(bytes)) return measurePng(bytes, maxSide);
    return std::nullopt;
}

std::optional<Picture> PictureDecoder::decode(std::span<const std::uint8_t> bytes,
                                              PictureSize bound) {
    const std::optional<PictureSize> size = measure(bytes);
    if (!size) return std::nullopt;
    const PictureSize fitted = size->fittedTo(bound);
    std::optional<Picture> picture = JpegDecoder::looksLikeJpeg(bytes)
                                         ? JpegDecoder::decode(bytes, maxSide, fitted)
                                         : decodePng(bytes);
    if (!picture) return std::nullopt;
    shrink(*picture, fitted);
    picture->pixelsPerUnit *= static_cast<float>(fitted.width) / static_cast<float>(size->width);
    return picture;
}

}  // namespace engine
