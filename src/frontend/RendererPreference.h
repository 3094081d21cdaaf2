// How the window is asked to draw: picked from the machine, or forced; and
// which OpenGL renderers are only CPU rasterisers, not worth a GPU path.
#pragma once

#include <string_view>

namespace frontend {

enum class RendererPreference { Automatic, Software, Gpu };

// True for the GL_RENDERER strings of Mesa's CPU rasterisers.
bool cpuRasteriser(std::string_view glRenderer);

}  // namespace frontend
