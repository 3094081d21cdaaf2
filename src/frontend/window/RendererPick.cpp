/*
 * Chooses between SDL's accelerated and software renderers for a window and records the reason as
 * text. make() follows the preference; in automatic mode it first asks noGpuReason() about the
 * environment, then creates a GPU renderer and checks which OpenGL implementation answered. The
 * fallbacks all end in software(), which throws when even that renderer cannot be made.
 */
#include "frontend/window/RendererPick.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "frontend/window/FrontendError.h"

namespace frontend {

namespace {

constexpr unsigned glRendererString = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

#ifdef __linux__
bool anyGpuDevice() {
    std::error_code failed;
    // With the error_code overload a missing /dev/dri gives an empty range instead of an
    // exception, so the answer is then false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", failed)) {
        const std::string name = entry.path().filename().string();
        // One entry such as renderD128 or card0 is enough.
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}
#endif

// "gpu (SDL's renderer, GL_RENDERER[, asked for])", for the verbose log.
std::string gpuDescription(SDL_Renderer* renderer, const std::string& gl, bool asked) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return std::string("gpu (") + info.name + (gl.empty() ? "" : ", " + gl) +
           (asked ? ", asked for)" : ")");
}

}  // namespace

bool RendererPick::cpuRasteriser(std::string_view glRenderer) {
    return contains(glRenderer, "llvmpipe") || contains(glRenderer, "softpipe") ||
           contains(glRenderer, "swrast") || contains(glRenderer, "Software Rasterizer");
}

bool RendererPick::noDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null while SDL's video is not started, and that counts as having a display.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Why a GPU renderer is not worth trying here, or "" when it is.
std::string RendererPick::noGpuReason() {
    if (noDisplay())
        return std::string("the ") + SDL_GetCurrentVideoDriver() + " video driver has no display";
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all mean that software drawing is not forced.
    if (forced && *forced && std::strcmp(forced, "0") != 0) return "LIBGL_ALWAYS_SOFTWARE is set";
#ifdef __linux__
    if (!anyGpuDevice()) return "no GPU device in /dev/dri";
#endif
    return {};
}

RendererPick::Made RendererPick::make(SDL_Window* window, RendererPreference preference) {
    if (preference == RendererPreference::Software) return software(window, "asked for");
    const bool asked = preference == RendererPreference::Gpu;
    // A forced GPU skips both this check and the rasteriser check further down, so it may end up
    // on a CPU rasteriser; in exchange, failing to create it is an error and not a fallback.
    if (!asked) {
        if (std::string reason = noGpuReason(); !reason.empty())
            return software(window, std::move(reason));
    }
    RendererHandle made = gpu(window);
    if (!made && asked)
        throw FrontendError(std::string("cannot make a GPU renderer: ") + SDL_GetError());
    // The error text is copied into the reason before software() makes SDL calls that could
    // replace it.
    if (!made) return software(window, std::string("no GPU renderer: ") + SDL_GetError());
    // The name can only be asked for now, since it comes from the OpenGL context that creating the
    // renderer made current. It is empty when SDL chose a renderer without OpenGL, and an empty
    // name does not count as a CPU rasteriser, so that renderer is kept.
    const std::string gl = glRendererName();
    if (!asked && cpuRasteriser(gl)) {
        // SDL allows one renderer per window, so this one must be destroyed before software()
        // creates its own.
        made.reset();
        return software(window, "OpenGL is the CPU rasteriser " + gl);
    }
    // Built before the return: the braces there are evaluated left to right, so made.get() would
    // already be null after the move.
    std::string description = gpuDescription(made.get(), gl, asked);
    return {std::move(made), false, std::move(description)};
}

RendererHandle RendererPick::gpu(SDL_Window* window) {
    return RendererHandle{
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)};
}

// The GL_RENDERER string of the current OpenGL context, or "" without one.
std::string RendererPick::glRendererName() {
    if (!SDL_GL_GetCurrentContext()) return {};
    // OpenGL functions are looked up at run time through SDL, so nothing here links to an OpenGL
    // library; a failed lookup gives an empty name.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRendererString) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

RendererPick::Made RendererPick::software(SDL_Window* window, std::string reason) {
    // Draw into the window's own framebuffer, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererHandle made{SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)};
    if (!made)
        throw FrontendError(std::string("cannot make a renderer for the window: ") +
                            SDL_GetError());
    return {std::move(made), true, "software (" + reason + ")"};
}

}  // namespace frontend
