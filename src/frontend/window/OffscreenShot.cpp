/*
 * Draws one frame of the runtime into a memory surface through SDL's software renderer and hands
 * back its pixels. write() passes the image from render() to the PNG writer and turns a
 * FrontendError into a false result with its text in `error`.
 */
#include "frontend/window/OffscreenShot.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "frontend/draw/SceneRenderer.h"
#include "frontend/files/FrameCapture.h"
#include "frontend/files/PngFile.h"
#include "frontend/window/FrontendError.h"
#include "frontend/window/SdlContext.h"
#include "frontend/window/SdlHandles.h"

namespace frontend {

Image OffscreenShot::render(engine::Runtime& runtime) {
    const glm::vec2 screen = runtime.screenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    if (width <= 0 || height <= 0) throw FrontendError("the screen has no size to draw");
    // Declared ahead of the surface and the renderer because locals are destroyed in reverse
    // order: the renderer goes first, then the surface it draws into, then SDL.
    const SdlContext sdl(0);
    const SurfaceHandle surface{
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface)
        throw FrontendError(std::string("cannot make a drawing surface: ") + SDL_GetError());
    const RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer)
        throw FrontendError(std::string("cannot make a software renderer: ") + SDL_GetError());
    SceneRenderer scene(renderer.get(), runtime.log(), true, SDL_PIXELFORMAT_RGBA32);
    scene.prepare(runtime);
    scene.draw();
    return FrameCapture::read(renderer.get());
}

bool OffscreenShot::write(engine::Runtime& runtime, const std::string& path, std::string& error) {
    try {
        // Only FrontendError is caught below; other exceptions reach the caller.
        return PngFile::write(path, render(runtime), error);
    } catch (const FrontendError& failure) {
        error = failure.what();
        return false;
    }
}

}  // namespace frontend
