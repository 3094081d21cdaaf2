// Reads what a renderer has drawn into an RGBA image.
#pragma once

#include <SDL.h>

#include "frontend/files/Image.h"

namespace frontend {

class FrameCapture {
public:
    // An empty image when the renderer cannot be read.
    static Image read(SDL_Renderer* renderer);
};

}  // namespace frontend
