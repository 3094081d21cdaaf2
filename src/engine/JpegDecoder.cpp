#include "engine/JpegDecoder.h"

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
    std::jmp_buf failed{};
    std::vector<std::uint8_t> rgba;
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

bool supportedColours(J_COLOR_SPACE space) {
    return space == JCS_GRAYSCALE || space == JCS_RGB || space == JCS_YCbCr;
}

// Reads the whole image into session.rgba; a failure jumps out of it.
bool readImage(Session& session, std::span<const std::uint8_t> bytes, int maxSide) {
    jpeg_decompress_struct& info = session.info;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    const auto side = static_cast<JDIMENSION>(maxSide);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > side ||
        info.image_height > side || !supportedColours(info.jpeg_color_space)) {
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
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

}  // namespace

bool JpegDecoder::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

std::optional<Picture> JpegDecoder::decode(std::span<const std::uint8_t> bytes, int maxSide) {
    Session session;
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = jumpOut;
    session.errors.emit_message = onMessage;
    session.info.client_data = &session;
    if (setjmp(session.failed) != 0) {
        jpeg_destroy_decompress(&session.info);
        return std::nullopt;
    }
    jpeg_create_decompress(&session.info);
    const bool read = readImage(session, bytes, maxSide);
    Picture picture;
    if (read) {
        picture.width = static_cast<int>(session.info.output_width);
        picture.height = static_cast<int>(session.info.output_height);
        picture.rgba = std::move(session.rgba);
    }
    jpeg_destroy_decompress(&session.info);
    if (!read) return std::nullopt;
    return picture;
}

}  // namespace engine
