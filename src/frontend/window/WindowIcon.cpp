/*
 * Paints the application icon into a memory surface and can hand the result to a window. render()
 * records the painter's shapes in a draw list, submits the list to a software renderer and reads
 * the pixels back; apply() wraps those pixels in a surface for SDL.
 */
#include "frontend/window/WindowIcon.h"

#include "draw/AppIconPainter.h"
#include "draw/DrawList.h"
#include "draw/Painter.h"
#include "frontend/draw/ListSubmitter.h"
#include "frontend/draw/TextureTable.h"
#include "frontend/files/FrameCapture.h"
#include "frontend/window/SdlHandles.h"

namespace frontend {

Image WindowIcon::render(int size) {
    const SurfaceHandle surface{
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return {};
    const RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) return {};
    // Alpha 0 keeps whatever the painter leaves uncovered transparent.
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer.get());
    draw::DrawList list;
    const auto extent = static_cast<float>(size);
    draw::Painter painter(list, {extent, extent});
    draw::AppIconPainter::draw(painter, extent);
    const TextureTable none;
    ListSubmitter(renderer.get(), none).submit(list);
    SDL_RenderPresent(renderer.get());
    return FrameCapture::read(renderer.get());
}

void WindowIcon::apply(SDL_Window* window) {
    Image icon = render(side);
    if (icon.empty()) return;
    // This surface borrows the icon's pixels, so `icon` must outlive it. A row takes four bytes
    // per pixel: 64 pixels make a pitch of 256.
    const SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace frontend
