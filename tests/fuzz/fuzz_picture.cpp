// Picture decoder: any downloaded bytes give a picture within the size limit
// whose pixels cover it exactly, or no picture; asked to fit a small bound,
// the same bytes give a picture within that bound, or none.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/media/PictureDecoder.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto picture = engine::PictureDecoder::decode(bytes);
    if (!picture) return 0;
    fuzz::requirePicture(picture->width, picture->height, picture->rgba.size(),
                         engine::PictureDecoder::maxSide);
    constexpr int bound = 16;
    const auto shrunk = engine::PictureDecoder::decode(bytes, {bound, bound});
    fuzz::require(shrunk.has_value(), "a picture that a bound refuses");
    fuzz::requirePicture(shrunk->width, shrunk->height, shrunk->rgba.size(), bound);
    return 0;
}
