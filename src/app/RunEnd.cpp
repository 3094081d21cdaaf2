#include "app/RunEnd.h"

#include <iostream>

#include "app/InputScript.h"
#include "app/Launcher.h"
#include "app/StateDump.h"
#include "engine/core/Runtime.h"

namespace app {

int RunEnd::run(engine::Runtime& runtime, const Options& options, const std::function<int()>& play,
                const ScreenshotWriter& screenshot) {
    const int status = playGuarded(runtime, play);
    std::cout.flush();
    const bool written = writeOutputs(runtime, options, screenshot);
    return status == Launcher::exitOk && !written ? Launcher::exitFailure : status;
}

int RunEnd::playGuarded(engine::Runtime& runtime, const std::function<int()>& play) {
    const auto fail = [&](const std::exception& error, int status) {
        runtime.log().error(error.what());
        std::cerr << "snakegrid: " << error.what() << '\n';
        return status;
    };
    try {
        return play();
    } catch (const ScriptError& error) {
        std::cerr << error.what() << '\n';
        return Launcher::exitBadInput;
    } catch (const engine::SceneBuildError& error) {
        return fail(error, Launcher::exitBadInput);
    } catch (const std::exception& error) {
        return fail(error, Launcher::exitFailure);
    }
}

// Both are written even when the first fails.
bool RunEnd::writeOutputs(engine::Runtime& runtime, const Options& options,
                          const ScreenshotWriter& screenshot) {
    bool written = true;
    if (options.screenshotPath) {
        std::string error;
        if (!screenshot(*options.screenshotPath, error)) {
            std::cerr << "snakegrid: cannot write the screenshot to " << *options.screenshotPath
                      << ": " << error << '\n';
            written = false;
        }
    }
    if (options.dumpPath && !StateDump::write(runtime, *options.dumpPath)) {
        std::cerr << "snakegrid: cannot write the state dump to " << *options.dumpPath << '\n';
        written = false;
    }
    return written;
}

}  // namespace app
