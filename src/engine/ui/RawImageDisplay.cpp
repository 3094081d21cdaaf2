/*
 * Every change of picture, clearing included, goes through setPixels, so the version always moves
 * with the pixels.
 */
#include "engine/ui/RawImageDisplay.h"

#include "engine/media/Picture.h"

namespace engine {

void RawImageDisplay::setPixels(int newWidth, int newHeight, std::vector<std::uint8_t> rgba) {
    width = newWidth;
    height = newHeight;
    pixels = std::move(rgba);
    ++version;
}

}  // namespace engine

namespace engine {

void RawImageDisplay::show(const Picture& picture) {
    // The vector is copied into the by-value parameter, then moved into place.
    setPixels(picture.width, picture.height, picture.rgba);
}

void RawImageDisplay::clear() {
    setPixels(0, 0, {});
}

}  // namespace engine
