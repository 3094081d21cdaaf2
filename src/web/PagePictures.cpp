/*
 * Passes the engine's JPEG requests on to the page. The same bytes identify the picture in both
 * calls: first its size, then its pixels.
 */
#include "web/PagePictures.h"

#include <climits>

#include "engine/media/wasm/JpegHost.h"
#include "web/PageImports.h"

namespace web {

void PagePictures::install() {
    engine::useJpegHost({&PagePictures::measure, &PagePictures::pixels});
}

std::optional<engine::PictureSize> PagePictures::measure(std::span<const std::uint8_t> bytes) {
    // The import takes an int length, which a larger size would not fit, so such input counts as
    // having no picture.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::int32_t size[2] = {0, 0};
    if (page_picture_size(bytes.data(), static_cast<int>(bytes.size()), size) == 0) {
        return std::nullopt;
    }
    return engine::PictureSize{size[0], size[1]};
}

bool PagePictures::pixels(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> out) {
    // Both lengths must fit an int; a 100 by 50 picture needs 20000 bytes in `out`.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
        out.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    return page_picture_take(bytes.data(), static_cast<int>(bytes.size()), out.data(),
                             static_cast<int>(out.size())) != 0;
}

}  // namespace web
