// Picks how the window draws. A GPU renderer where the machine has a GPU;
// where OpenGL would only be a CPU rasteriser (llvmpipe, softpipe), or there
// is no GPU at all, SDL's software renderer drawing straight into the
// window's framebuffer, which starts at once and costs less per frame.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "frontend/window/RendererPreference.h"
#include "frontend/window/SdlHandles.h"

namespace frontend {

class RendererPick {
public:
    struct Made {
        RendererHandle renderer;
        bool software = true;
        // What was picked and why, for the verbose log.
        std::string description;
    };

    // Throws FrontendError when no renderer can be made, or when a forced
    // GPU renderer cannot be.
    static Made make(SDL_Window* window, RendererPreference preference);
    // True for the GL_RENDERER strings of Mesa's CPU rasterisers.
    static bool cpuRasteriser(std::string_view glRenderer);
    // True when SDL's video driver has no display (offscreen, dummy).
    static bool noDisplay();

private:
    static Made software(SDL_Window* window, std::string reason);
    static RendererHandle gpu(SDL_Window* window);
    static std::string glRendererName();
    static std::string noGpuReason();
};

}  // namespace frontend
