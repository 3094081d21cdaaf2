/*
 * Replaces an image's size and pixels together and raises its version number.
 */
#include "engine/RawImageDisplay.h"

namespace engine {

void RawImageDisplay::setPixels(int newWidth, int newHeight, std::vector<std::uint8_t> rgba) {
    width = newWidth;
    height = newHeight;
    pixels = std::move(rgba);
    ++version;
}

}  // namespace engine
