#include "engine/media/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg reports errors through callbacks that must not return; this one
// jumps back to decode(). Only libjpeg's C frames lie between the two, so no
// destructor is skipped. Everything read after the jump lives in this struct,
// whose address libjpeg holds, so none of it is a stale register copy.
struct Session {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    std::vector<std::uint8_t> rgba;
    PictureSize size;
};

[[noreturn]] void jumpOut(j_common_ptr common) {
    auto* session = reinterpret_cast<Session*>(common->client_data);
    std::longjmp(session->failed, 1);
}

// Warnings (level -1) mean corrupt data the decoder would paper over with grey:
// such a file is refused. Trace messages (level 0 and up) are ignored; nothing
// is printed.
void onMessage(j_common_ptr common, int level) {
    if (level < 0) jumpOut(common);
}

// Called as the decoder goes: a file past the scan limit is given up at once.
void onProgress(j_common_ptr common) {
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > JpegDecoder::maxScans) jumpOut(common);
}

bool supportedColours(J_COLOR_SPACE space) {
    return space == JCS_GRAYSCALE || space == JCS_RGB || space == JCS_YCbCr;
}

// The largest shrink while decoding that keeps both sides at least `atLeast`.
unsigned shrinkFor(const jpeg_decompress_struct& info, PictureSize atLeast) {
    if (atLeast.width <= 0 || atLeast.height <= 0) return 1;
    for (unsigned denominator = 8; denominator > 1; denominator /= 2) {
        const auto width = (info.image_width + denominator - 1) / denominator;
        const auto height = (info.image_height + denominator - 1) / denominator;
        if (width >= static_cast<unsigned>(atLeast.width) &&
            height >= static_cast<unsigned>(atLeast.height))
            return denominator;
    }
    return 1;
}

// Reads the header and checks it; a failure jumps out of it.
bool readHeader(Session& session, std::span<const std::uint8_t> bytes, int maxSide) {
    jpeg_decompress_struct& info = session.info;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    const auto side = static_cast<JDIMENSION>(maxSide);
    return info.image_width > 0 && info.image_height > 0 && info.image_width <= side &&
           info.image_height <= side && supportedColours(info.jpeg_color_space);
}

// Reads the whole image into session.rgba; a failure jumps out of it.
bool readImage(Session& session, std::span<const std::uint8_t> bytes, int maxSide,
               PictureSize atLeast) {
    jpeg_decompress_struct& info = session.info;
    if (!readHeader(session, bytes, maxSide)) return false;
    info.out_color_space = JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = shrinkFor(info, atLeast);
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    session.rgba.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = session.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Reads the header, and unless `headerOnly` the pixels, into the session
// (its size: the image's, or the decoded picture's); false when refused.
// Every jump back from the decoder lands here.
bool run(Session& session, std::span<const std::uint8_t> bytes, int maxSide, PictureSize atLeast,
         bool headerOnly) {
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = jumpOut;
    session.errors.emit_message = onMessage;
    session.info.client_data = &session;
    if (setjmp(session.failed) != 0) {
        jpeg_destroy_decompress(&session.info);
        return false;
    }
    jpeg_create_decompress(&session.info);
    session.info.mem->max_memory_to_use = JpegDecoder::maxWorkingBytes;
    session.progress.progress_monitor = onProgress;
    session.info.progress = &session.progress;
    const bool read = headerOnly ? readHeader(session, bytes, maxSide)
                                 : readImage(session, bytes, maxSide, atLeast);
    const jpeg_decompress_struct& info = session.info;
    session.size = headerOnly ? PictureSize{static_cast<int>(info.image_width),
                                            static_cast<int>(info.image_height)}
                              : PictureSize{static_cast<int>(info.output_width),
                                            static_cast<int>(info.output_height)};
    jpeg_destroy_decompress(&session.info);
    return read;
}

}  // namespace

bool JpegDecoder::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

std::optional<Picture> JpegDecoder::decode(std::span<const std::uint8_t> bytes, int maxSide,
                                           PictureSize atLeast) {
    Session session;
    if (!run(session, bytes, maxSide, atLeast, false)) return std::nullopt;
    Picture picture;
    picture.width = session.size.width;
    picture.height = session.size.height;
    picture.rgba = std::move(session.rgba);
    return picture;
}

std::optional<PictureSize> JpegDecoder::measure(std::span<const std::uint8_t> bytes, int maxSide) {
    Session session;
    if (!run(session, bytes, maxSide, {}, true)) return std::nullopt;
    return session.size;
}

}  // namespace engine
