// Picture decoder: any downloaded bytes give a picture within the size limit
// whose pixels cover it exactly, or no picture; asked to fit a small bound,
// the same bytes give a picture within that bound, or none.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/PictureDecoder.h"
#include "fuzz/FuzzCheck.h"

namespace {

void check(const engine::Picture& picture, int side) {
    fuzz::require(picture.width >= 1 && picture.width <= side && picture.height >= 1 &&
                      picture.height <= side,
                  "a picture outside the size limit");
    fuzz::require(picture.rgba.size() == static_cast<std::size_t>(picture.width) *
                                             static_cast<std::size_t>(picture.height) * 4,
                  "pixels that do not cover the picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto picture = engine::PictureDecoder::decode(bytes);
    if (!picture) return 0;
    check(*picture, engine::PictureDecoder::maxSide);
    constexpr int bound = 16;
    const auto shrunk = engine::PictureDecoder::decode(bytes, {bound, bound});
    fuzz::require(shrunk.has_value(), "a picture that a bound refuses");
    check(*shrunk, bound);
    return 0;
}
