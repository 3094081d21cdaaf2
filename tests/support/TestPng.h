// PNG files made in memory for tests: a picture of one colour, or a picture
// whose pixel (x, y) tells its position, written with stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace test_png {

inline std::string encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string file;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

inline std::string plain(int width, int height, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {red, green, blue, 255});
    return encode(width, height, rgba);
}

}  // namespace test_png
