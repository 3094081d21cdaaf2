/*
 * Paints the icon off screen and hands the finished surface to SDL. paint only fills a DrawList;
 * submitting the list to a software renderer puts the shapes on the surface. If the surface or the
 * renderer can't be created, apply returns before touching the window.
 */
#include "frontend/WindowIcon.h"

#include <array>

#include "frontend/DrawList.h"
#include "frontend/Painter.h"
#include "frontend/SdlHandles.h"
#include "frontend/Theme.h"

namespace frontend {

namespace {

constexpr glm::vec4 body{0.16f, 0.62f, 0.86f, 1.0f};

void paint(Painter& painter) {
    constexpr float s = static_cast<float>(WindowIcon::side);
    painter.roundedRect({{2.0f, 2.0f}, {s - 2.0f, s - 2.0f}}, 12.0f, Theme::tile);
    const std::array<glm::vec2, 4> snake{glm::vec2(16.0f, 14.0f), glm::vec2(16.0f, 34.0f),
                                         glm::vec2(44.0f, 34.0f), glm::vec2(44.0f, 50.0f)};
    painter.line(snake, 14.0f, body);
    painter.circle({44.0f, 50.0f}, 9.0f, body);
    // The eyes sit 4 units to either side of the head's centre at x = 44.
    for (const float x : {40.0f, 48.0f}) {
        painter.circle({x, 52.0f}, 3.0f, Theme::eyeWhite);
        painter.circle({x, 53.0f}, 1.5f, Theme::ink);
    }
}

}  // namespace

void WindowIcon::apply(SDL_Window* window) {
    const SurfaceHandle surface{
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return;
    {
        // The inner scope destroys the renderer before the surface it draws on is used or freed.
        const RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
        if (!renderer) return;
        // Clearing with alpha 0 leaves the corners outside the rounded tile transparent.
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer.get());
        DrawList list;
        Painter painter(list, {static_cast<float>(side), static_cast<float>(side)});
        paint(painter);
        list.submit(renderer.get());
        SDL_RenderPresent(renderer.get());
    }
    SDL_SetWindowIcon(window, surface.get());
}

}  // namespace frontend
