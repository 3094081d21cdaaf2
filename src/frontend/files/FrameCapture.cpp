/*
 * Copies the pixels of the renderer's current target into an image, with no padding between rows.
 */
#include "frontend/files/FrameCapture.h"

namespace frontend {

Image FrameCapture::read(SDL_Renderer* renderer) {
    Image image;
    if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0 || image.empty())
        return {};
    image.rgba.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
    // SDL_RenderPresent() leaves the back buffer undefined, so a frame has to be read before it.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        return {};
    }
    return image;
}

}  // namespace frontend
