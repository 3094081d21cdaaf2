// Runs the game in a desktop window: the front end's events feed the
// runtime's frames at the display's pace, with sound; the run ends with the
// optional screenshot and state dump. Also draws a headless run's screenshot.
#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

class WindowRunner {
public:
    // The exit status of the windowed run.
    static int run(const Options& options);
    // Draws the current frame offscreen and writes it as a PNG; false, with
    // the reason in `error`, when it cannot.
    static bool writeHeadlessScreenshot(engine::Runtime& runtime, const std::string& path,
                                        std::string& error);
};

}  // namespace app
