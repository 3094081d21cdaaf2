// What a fuzz target calls when a property it checks does not hold: the message
// and an abort, which libFuzzer and the replay both report as a crash; and
// the checks several targets make.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// A decoded picture of `width` x `height` with `bytes` of RGBA: within 1 to
// `side` on each side, its pixels covering it exactly.
inline void requirePicture(int width, int height, std::size_t bytes, int side) {
    require(width >= 1 && width <= side && height >= 1 && height <= side,
            "a picture outside the size limit");
    require(bytes == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
            "pixels that do not cover the picture");
}

}  // namespace fuzz
