/*
 * Averages, channel by channel, the block of source pixels that each target pixel covers. One
 * helper maps a target index to its source range, for rows and columns alike.
 */
#include "engine/media/PictureShrink.h"

#include <array>

namespace engine {

namespace {

// The source range [first, last) that target index `at` of `to` covers.
struct Span {
    std::size_t first;
    std::size_t last;
};

// Neighbouring ranges meet at their ends, so shrinking skips no source pixel and counts none
// twice: 5 to 2 gives [0, 2) and [2, 5). The product is taken in long long so that it cannot
// overflow int.
Span spanOf(int at, int from, int to) {
    const auto first = static_cast<std::size_t>(static_cast<long long>(at) * from / to);
    auto last = static_cast<std::size_t>(static_cast<long long>(at + 1) * from / to);
    // Keeps the range from being empty, which would make the divisor `count` zero.
    if (last <= first) last = first + 1;
    return {first, last};
}

}  // namespace

std::vector<std::uint8_t> shrinkPixels(const std::vector<std::uint8_t>& rgba, PictureSize from,
                                       PictureSize to) {
    const auto stride = static_cast<std::size_t>(from.width) * 4;
    std::vector<std::uint8_t> out(to.bytes());
    std::uint8_t* write = out.data();
    for (int y = 0; y < to.height; ++y) {
        const Span rows = spanOf(y, from.height, to.height);
        for (int x = 0; x < to.width; ++x) {
            const Span columns = spanOf(x, from.width, to.width);
            std::array<std::uint64_t, 4> sum{};
            for (std::size_t row = rows.first; row < rows.last; ++row) {
                const std::uint8_t* pixel = rgba.data() + row * stride + columns.first * 4;
                for (std::size_t column = columns.first; column < columns.last; ++column) {
                    for (std::size_t channel = 0; channel < 4; ++channel) sum[channel] += *pixel++;
                }
            }
            const std::uint64_t count = (rows.last - rows.first) * (columns.last - columns.first);
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4
            // = 2, not 1.
            for (std::size_t channel = 0; channel < 4; ++channel) {
                *write++ = static_cast<std::uint8_t>((sum[channel] + count / 2) / count);
            }
        }
    }
    return out;
}

}  // namespace engine
