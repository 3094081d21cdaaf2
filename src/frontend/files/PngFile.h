// Writes an image as a PNG file (through stb_image_write).
#pragma once

#include <string>

#include "frontend/files/Image.h"

namespace frontend {

class PngFile {
public:
    // False with the reason in `error` when the file cannot be written.
    static bool write(const std::string& path, const Image& image, std::string& error);
};

}  // namespace frontend
