#include "frontend/window/WindowIcon.h"

#include <array>

#include "frontend/draw/DrawList.h"
#include "frontend/draw/Painter.h"
#include "frontend/draw/Theme.h"
#include "frontend/files/FrameCapture.h"
#include "frontend/window/SdlHandles.h"

namespace frontend {

namespace {

constexpr glm::vec4 body{0.16f, 0.62f, 0.86f, 1.0f};

// Drawn on a square of `side` units, scaled to the icon's size.
void paint(Painter& painter, float scale) {
    const auto at = [scale](float x, float y) { return glm::vec2(x, y) * scale; };
    constexpr float s = static_cast<float>(WindowIcon::side);
    painter.roundedRect({at(2.0f, 2.0f), at(s - 2.0f, s - 2.0f)}, 12.0f * scale, Theme::tile);
    const std::array<glm::vec2, 4> snake{at(16.0f, 14.0f), at(16.0f, 34.0f), at(44.0f, 34.0f),
                                         at(44.0f, 50.0f)};
    painter.line(snake, 14.0f * scale, body);
    painter.circle(at(44.0f, 50.0f), 9.0f * scale, body);
    for (const float x : {40.0f, 48.0f}) {
        painter.circle(at(x, 52.0f), 3.0f * scale, Theme::eyeWhite);
        painter.circle(at(x, 53.0f), 1.5f * scale, Theme::ink);
    }
}

}  // namespace

Image WindowIcon::render(int size) {
    const SurfaceHandle surface{
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return {};
    const RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) return {};
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer.get());
    DrawList list;
    const auto extent = static_cast<float>(size);
    Painter painter(list, {extent, extent});
    paint(painter, extent / static_cast<float>(side));
    list.submit(renderer.get());
    SDL_RenderPresent(renderer.get());
    return FrameCapture::read(renderer.get());
}

void WindowIcon::apply(SDL_Window* window) {
    Image icon = render(side);
    if (icon.empty()) return;
    const SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace frontend
