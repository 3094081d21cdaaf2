#include "frontend/window/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/input/InputCollector.h"
#include "frontend/draw/SceneRenderer.h"
#include "frontend/files/FrameCapture.h"
#include "frontend/files/PngFile.h"
#include "frontend/input/InputPump.h"
#include "frontend/window/FrontendError.h"
#include "frontend/window/RendererPick.h"
#include "frontend/window/SdlContext.h"
#include "frontend/window/SdlHandles.h"
#include "frontend/window/WindowIcon.h"
#include "frontend/window/WindowPlacement.h"

namespace frontend {

namespace {

constexpr int minimumWidth = 240;
constexpr int minimumHeight = 320;

}  // namespace

// Declared in the order they are made; they are freed the other way round.
struct GameWindow::Parts {
    SdlContext sdl{SdlContext::windowSubsystems};
    WindowHandle window;
    RendererHandle renderer;
    std::unique_ptr<SceneRenderer> scene;
    engine::InputCollector input;
    PointerMapping mapping;
    // Software drawing keeps the window's pixels between frames, so a frame
    // can draw and send just the part that changed.
    bool software = false;
    bool minimised = false;
    bool redraw = true;
    bool closed = false;
    bool resized = false;
    bool hadEvents = false;
    // The size was worked out from the display (no --screen): it may shrink to
    // stay on screen, and is worked out again once the decorations are known.
    bool fitted = false;
    bool refitPending = false;

    void handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) closed = true;
        if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            redraw = true;
            scene->invalidate();
        }
        if (event.type == SDL_KEYDOWN && !event.key.repeat) shortcut(event.key.keysym.scancode);
        if (const auto made = InputPump::translate(event, mapping)) input.push(*made);
    }

    // F3 shows the debug lines of the frame; F11 switches between a window
    // and the full screen. Every other key goes to the game as input.
    void shortcut(SDL_Scancode key) {
        if (key == SDL_SCANCODE_F3) scene->setDebugLines(!scene->debugLines());
        if (key == SDL_SCANCODE_F11) toggleFullscreen();
    }

    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw = true;
    }

    void windowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                keepOnScreen();
                [[fallthrough]];
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                redraw = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                resized = true;
                redraw = true;
                scene->invalidate();
                keepOnScreen();
                break;
            case SDL_WINDOWEVENT_MOVED:
                if (refitPending) keepOnScreen();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                redraw = true;
                break;
            default:
                break;
        }
    }

    // A window made taller than the display's usable area is brought back
    // onto it, title bar first (and, unless its size was asked for, shrunk
    // to fit); a full screen or maximised window is the window manager's.
    void keepOnScreen() {
        if (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))
            return;
        SDL_Rect usable;
        const int display = SDL_GetWindowDisplayIndex(window.get());
        if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
        WindowFrame frame;
        if (SDL_GetWindowBordersSize(window.get(), &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) != 0)
            frame = WindowFrame{};
        const SDL_Point minimum{minimumWidth, minimumHeight};
        SDL_Rect now;
        SDL_GetWindowPosition(window.get(), &now.x, &now.y);
        SDL_GetWindowSize(window.get(), &now.w, &now.h);
        SDL_Rect kept = WindowPlacement::keptOn(now, frame, usable, fitted, minimum);
        if (refitPending && frame.top + frame.bottom + frame.left + frame.right > 0) {
            refitPending = false;
            kept = WindowPlacement::firstWindow(usable, frame, minimum);
        }
        if (kept.w != now.w || kept.h != now.h) SDL_SetWindowSize(window.get(), kept.w, kept.h);
        if (kept.x != now.x || kept.y != now.y) SDL_SetWindowPosition(window.get(), kept.x, kept.y);
    }
};

namespace {

// The first window: as asked for, or the largest portrait window the first
// display's usable area holds (its decorations are not known yet).
SDL_Rect firstRect(const WindowSettings& settings) {
    SDL_Rect usable;
    if (settings.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        return WindowPlacement::firstWindow(usable, WindowFrame{},
                                            SDL_Point{minimumWidth, minimumHeight});
    }
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
            settings.width, settings.height};
}

}  // namespace

GameWindow::GameWindow(const WindowSettings& settings, engine::Log& log) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    parts_ = std::make_unique<Parts>();
    // With no display SDL falls back to drawing off screen: a window nobody
    // sees, forever. Only a driver asked for by name may do that.
    if (RendererPick::noDisplay() && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw FrontendError(
            "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "run with --headless to play without a window");
    }
    const SDL_Rect first = firstRect(settings);
    parts_->fitted = parts_->refitPending = settings.fitDisplay;
    parts_->window.reset(SDL_CreateWindow(settings.title.c_str(), first.x, first.y, first.w,
                                          first.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!parts_->window)
        throw FrontendError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(parts_->window.get(), minimumWidth, minimumHeight);
    RendererPick::Made made = RendererPick::make(parts_->window.get(), settings.renderer);
    if (settings.verbose) log.info("window renderer " + made.description);
    parts_->renderer = std::move(made.renderer);
    parts_->software = made.software;
    SDL_SetRenderDrawBlendMode(parts_->renderer.get(), SDL_BLENDMODE_BLEND);
    Uint32 format = SDL_GetWindowPixelFormat(parts_->window.get());
    if (!made.software || SDL_BITSPERPIXEL(format) != 32) format = SDL_PIXELFORMAT_ARGB8888;
    parts_->scene =
        std::make_unique<SceneRenderer>(parts_->renderer.get(), log, made.software, format);
}

GameWindow::~GameWindow() = default;

glm::vec2 GameWindow::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(parts_->renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool GameWindow::minimised() const {
    return parts_->minimised;
}

void GameWindow::syncScreen(engine::Runtime& runtime) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(parts_->window.get(), &width, &height);
    const glm::vec2 drawable = drawableSize();
    parts_->mapping =
        PointerMapping({static_cast<float>(width), static_cast<float>(height)}, drawable);
    if (drawable.x > 0.0f && drawable.y > 0.0f && runtime.screenSize() != drawable) {
        runtime.setScreenSize(drawable);
        parts_->redraw = true;
    }
}

bool GameWindow::pumpEvents(engine::Runtime& runtime) {
    syncScreen(runtime);
    SDL_Event event;
    parts_->hadEvents = false;
    while (SDL_PollEvent(&event)) {
        parts_->hadEvents = true;
        parts_->handle(event);
        // Later pointer events of the same batch map onto the new size.
        if (parts_->resized) {
            parts_->resized = false;
            syncScreen(runtime);
        }
    }
    parts_->input.applyFrame(runtime.input());
    return !parts_->closed;
}

bool GameWindow::hadEvents() const {
    return parts_->hadEvents;
}

// With nothing due (an infinite wait) or more than SDL's timeout can hold,
// only an event wakes the window: at rest it makes no wake-ups at all.
void GameWindow::waitForEvent(double seconds) {
    const double milliseconds = std::ceil(std::max(seconds, 0.0) * 1000.0);
    if (milliseconds >= static_cast<double>(std::numeric_limits<int>::max())) {
        SDL_WaitEvent(nullptr);
        return;
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
}

bool GameWindow::animating() const {
    return parts_->scene->animating();
}

bool GameWindow::present(engine::Runtime& runtime) {
    if (parts_->minimised) return false;
    const bool changed = parts_->scene->prepare(runtime);
    if (!changed && !parts_->redraw) return false;
    if (!parts_->software || parts_->redraw) {
        parts_->scene->draw();
        SDL_RenderPresent(parts_->renderer.get());
        parts_->redraw = false;
        return true;
    }
    return presentChanges();
}

// Only the rectangles that changed go to the window's framebuffer.
bool GameWindow::presentChanges() {
    const SceneRenderer::DrawnArea& area = parts_->scene->drawChanges();
    if (area.whole) {
        SDL_RenderPresent(parts_->renderer.get());
        return true;
    }
    if (area.rects.empty()) return false;
    SDL_RenderFlush(parts_->renderer.get());
    SDL_UpdateWindowSurfaceRects(parts_->window.get(), area.rects.data(),
                                 static_cast<int>(area.rects.size()));
    return true;
}

void GameWindow::showIcon() {
    WindowIcon::apply(parts_->window.get());
}

Image GameWindow::capture() const {
    return FrameCapture::read(parts_->renderer.get());
}

void GameWindow::resize(int width, int height) {
    SDL_SetWindowSize(parts_->window.get(), width, height);
}

bool GameWindow::saveScreenshot(engine::Runtime& runtime, const std::string& path,
                                std::string& error) {
    parts_->scene->prepare(runtime);
    parts_->scene->draw();
    const Image frame = FrameCapture::read(parts_->renderer.get());
    SDL_RenderPresent(parts_->renderer.get());
    if (frame.empty()) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    return PngFile::write(path, frame, error);
}

}  // namespace frontend
