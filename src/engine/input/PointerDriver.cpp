/*
 * Writes the pointer's position and button state straight into the runtime's input and runs one
 * frame per step, handing back whether the run may go on. The Runtime is held by reference and
 * must outlive the driver.
 */
#include "engine/input/PointerDriver.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"

namespace engine {

PointerDriver::PointerDriver(Runtime& runtime, FrameRunner runFrames)
    : runtime_(runtime), runFrames_(std::move(runFrames)) {}

std::optional<glm::vec2> PointerDriver::cellPoint(int x, int y) {
    runtime_.startPendingScene();
    const Camera* camera = runtime_.mainCamera();
    if (!camera) return std::nullopt;
    const glm::vec3 screen =
        camera->worldToScreenPoint({static_cast<float>(x), static_cast<float>(y), 0.0f});
    return glm::vec2(screen.x, screen.y);
}

bool PointerDriver::press(glm::vec2 screenPoint) {
    runtime_.input().setPointerPosition(screenPoint);
    runtime_.input().setPointerHeld(true);
    return runFrames_(1);
}

bool PointerDriver::moveTo(glm::vec2 screenPoint) {
    runtime_.input().setPointerPosition(screenPoint);
    return runFrames_(1);
}

bool PointerDriver::release() {
    runtime_.input().setPointerHeld(false);
    return runFrames_(1);
}

// The centre is read once, before the press, and release() sets no position. If the run ends with
// the press's frame, release() is skipped and the pointer stays held.
bool PointerDriver::click(const Button& button) {
    return press(button.screenRect().center()) && release();
}

}  // namespace engine
