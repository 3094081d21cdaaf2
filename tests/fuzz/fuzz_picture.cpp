// Picture decoder: any downloaded bytes give a picture within the size limit
// whose pixels cover it exactly, or no picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/PictureDecoder.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = engine::PictureDecoder::decode(std::span<const std::uint8_t>(data, size));
    if (!picture) return 0;
    const int side = engine::PictureDecoder::maxSide;
    fuzz::require(picture->width >= 1 && picture->width <= side && picture->height >= 1 &&
                      picture->height <= side,
                  "a picture outside the size limit");
    fuzz::require(picture->rgba.size() == static_cast<std::size_t>(picture->width) *
                                              static_cast<std::size_t>(picture->height) * 4,
                  "pixels that do not cover the picture");
    return 0;
}
