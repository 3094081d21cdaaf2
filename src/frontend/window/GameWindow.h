// The desktop window: a resizable, high-DPI aware portrait window whose
// drawable pixels are the engine's screen, kept on the display. It feeds mouse, touch and keys into
// the engine's input, keeps the board in view, draws the scene and writes
// screenshots. Only frames that look different are drawn again, and between
// events the window can sleep until the game next has work.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "frontend/files/Image.h"
#include "frontend/window/RendererPreference.h"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace frontend {

struct WindowSettings {
    int width = 540;
    int height = 960;
    // The size is the largest portrait window the display's usable area
    // holds, in place of width and height.
    bool fitDisplay = false;
    std::string title = "Snake Grid";
    RendererPreference renderer = RendererPreference::Automatic;
    // Logs how the window draws.
    bool verbose = false;
};

class GameWindow {
public:
    // Throws FrontendError when no window or renderer can be made.
    GameWindow(const WindowSettings& settings, engine::Log& log);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Drawable pixels, which may be more than the window's points.
    glm::vec2 drawableSize() const;
    bool minimised() const;

    // Reads the pending events into the runtime's input for the next frame;
    // false once the window was closed.
    bool pumpEvents(engine::Runtime& runtime);
    // True when the last pump read any event.
    bool hadEvents() const;
    // Sleeps until an event arrives or `seconds` pass (no limit: an infinite
    // wait ends only with an event).
    void waitForEvent(double seconds);
    // True when what is on screen moves with the clock alone.
    bool animating() const;
    // Draws and shows the frame; false when nothing was shown (minimised, or
    // the frame looks exactly like the one on screen).
    bool present(engine::Runtime& runtime);
    // Gives the window its icon. Drawing it takes a millisecond, so the runner
    // does it once the first frame is on screen.
    void showIcon();
    // The pixels the window shows now, as the last present left them
    // (read back from the framebuffer in software, from the last frame drawn
    // on a GPU); empty when they cannot be read.
    Image capture() const;
    // Asks for a new size in window points, as dragging the window's border
    // does; the next pump takes the new size in.
    void resize(int width, int height);
    // Draws the frame and writes it as a PNG; false with the reason in `error`.
    bool saveScreenshot(engine::Runtime& runtime, const std::string& path, std::string& error);

private:
    struct Parts;
    void syncScreen(engine::Runtime& runtime);
    bool presentChanges();

    std::unique_ptr<Parts> parts_;
};

}  // namespace frontend
