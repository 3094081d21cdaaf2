// Drives the pointer as a player's mouse would, one frame per step: the
// headless runner, the autoplayer and the tests press, move, release and
// click through it, so they all reach the scene by the router's rules.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

namespace engine {

class Button;
class Runtime;

class PointerDriver {
public:
    // Runs that many frames; false once the run must end (a frame cap, quit).
    using FrameRunner = std::function<bool(long)>;

    PointerDriver(Runtime& runtime, FrameRunner runFrames);

    // The screen point where the main camera draws world point (x, y, 0),
    // the centre of the grid cell (x, y); nullopt without a main camera. A
    // pending load is applied first, so the point is in the next frame's scene.
    std::optional<glm::vec2> cellPoint(int x, int y);

    // Pointer there and button down; one frame.
    bool press(glm::vec2 screenPoint);
    // Pointer there, the button as it is; one frame.
    bool moveTo(glm::vec2 screenPoint);
    // Button up where the pointer is; one frame.
    bool release();
    // Down for one frame and up for one at the button's centre.
    bool click(const Button& button);

private:
    Runtime& runtime_;
    FrameRunner runFrames_;
};

}  // namespace engine
