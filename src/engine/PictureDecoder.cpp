#include "engine/PictureDecoder.h"

#include <algorithm>
#include <climits>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

// The Huffman tables of a DHT segment: stb_image as packaged (2022-09) trusts
// their code counts and writes past its 257-entry table when they add up to
// more than 256. Later stb_image refuses such a table; so does this check.
// `rest` starts after the segment's length field: the decoder reads each
// table's 16 counts even where they run past the declared length or the end
// of the file (as zeros), so the counts are read the same way here.
bool huffmanTablesFit(std::span<const std::uint8_t> rest, long length) {
    std::size_t at = 0;
    for (long left = length - 2; left > 0;) {
        std::size_t codes = 0;
        for (std::size_t i = at + 1; i <= at + 16 && i < rest.size(); ++i) codes += rest[i];
        if (codes > 256) return false;
        at += 17 + codes;
        left -= 17 + static_cast<long>(codes);
    }
    return true;
}

// Every place the decoder could take for a DHT segment starts with the bytes
// FF C4 (scan data stuffs its FF bytes), so each of them is checked, whatever
// the structure around it: no mimicry of the decoder's path through a damaged
// file is needed.
bool jpegTablesFit(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t huffmanTables = 0xC4;
    for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] != 0xFF || bytes[at + 1] != huffmanTables) continue;
        if (!huffmanTablesFit(bytes.subspan(at + 4), bigEndian16(bytes, at + 2))) return false;
    }
    return true;
}

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bigEndian16(bytes, at)) << 16 |
           static_cast<std::uint32_t>(bigEndian16(bytes, at + 2));
}

// The decoder grows its buffer to the length a PNG data chunk claims before it
// reads the chunk, so a few bytes claiming a gigabyte cost a gigabyte. Every
// chunk must fit in the bytes there are.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t signature = 8;
    constexpr std::size_t frame = 12;  // length, type and checksum
    std::size_t at = signature;
    while (at + frame <= bytes.size()) {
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

// What the decoder takes for a JPEG: FF, any further FF fill bytes, then D8.
bool isJpeg(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    return at > 0 && at < bytes.size() && bytes[at] == 0xD8;
}

}  // namespace

std::optional<Picture> PictureDecoder::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Checked before stb_image reads any of it.
    if (isJpeg(bytes) && !jpegTablesFit(bytes)) return std::nullopt;
    if (isPng(bytes) && !pngChunksFit(bytes)) return std::nullopt;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Picture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    picture.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine
