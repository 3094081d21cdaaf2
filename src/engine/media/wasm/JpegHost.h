// A JPEG decoder the host of the wasm build may give (the page's: the
// browser decodes), since libjpeg has no wasm build. Without one a JPEG gives
// no picture. The engine keeps its own rules on what the host answers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/media/PictureSize.h"

namespace engine {

struct JpegHost {
    // The picture's size, or nothing when the host cannot decode the bytes.
    std::optional<PictureSize> (*measure)(std::span<const std::uint8_t> bytes) = nullptr;
    // The RGBA pixels of the measured size, row by row from the top.
    bool (*pixels)(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> out) = nullptr;
};

void useJpegHost(JpegHost host);

}  // namespace engine
