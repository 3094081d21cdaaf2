// The page's JPEG decoder for the engine (engine::JpegHost): the browser
// decoded each fetched JPEG as its transfer ended (web/pictures.js); the
// engine asks for its size, checks it by its own rules, then takes its pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/media/PictureSize.h"

namespace web {

class PagePictures {
public:
    // Gives the engine the page's decoder.
    static void install();

    static std::optional<engine::PictureSize> measure(std::span<const std::uint8_t> bytes);
    static bool pixels(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> out);
};

}  // namespace web
