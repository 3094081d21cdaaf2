// Draws the runtime's current frame without a window, in software, at the
// runtime's screen size: the screenshot of a headless run.
#pragma once

#include <string>

#include "frontend/files/Image.h"

namespace engine {
class Runtime;
}

namespace frontend {

class OffscreenShot {
public:
    // Throws FrontendError when no drawing surface can be made.
    static Image render(engine::Runtime& runtime);
    // False with the reason in `error` when the frame cannot be drawn or written.
    static bool write(engine::Runtime& runtime, const std::string& path, std::string& error);
};

}  // namespace frontend
