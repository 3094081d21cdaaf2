/*
 * Checks that an RGBA image has enough bytes for its size, writes it as a PNG through stb and
 * reports a failure as text.
 */
#include "frontend/PngFile.h"

#include <cerrno>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace frontend {

bool PngFile::write(const std::string& path, const Image& image, std::string& error) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) *
                                                 static_cast<std::size_t>(image.height) * 4) {
        error = "there is no frame to write";
        return false;
    }
    // Cleared so that a non-zero value after a failed write is not left over from an earlier call;
    // if it is still zero, the general message is used.
    errno = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = errno != 0 ? std::strerror(errno) : "the PNG could not be encoded";
        return false;
    }
    return true;
}

}  // namespace frontend
