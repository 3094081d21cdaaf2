// The end of a run, the same for the headless, autoplay and window runners:
// what stopped the run becomes the exit status and a message, then the
// screenshot and the state dump the options ask for are written.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

class RunEnd {
public:
    // Writes the last frame as a PNG at `path`; false with the reason in `error`.
    using ScreenshotWriter = std::function<bool(const std::string& path, std::string& error)>;

    // Runs `play` (which answers the run's own status) and ends the run:
    // a bad script or level ends it with status 2, any other exception (a
    // routine that threw) with status 1, each with its message on standard
    // error. A screenshot or dump that cannot be written turns a status of
    // 0 into 1.
    static int run(engine::Runtime& runtime, const Options& options,
                   const std::function<int()>& play, const ScreenshotWriter& screenshot);

private:
    static int playGuarded(engine::Runtime& runtime, const std::function<int()>& play);
    // The status of a run stopped by `error`, its message written.
    static int failed(engine::Runtime& runtime, const std::exception& error);
    static bool writeOutputs(engine::Runtime& runtime, const Options& options,
                             const ScreenshotWriter& screenshot);
};

}  // namespace app
