/*
 * Runs a play function, turns whatever happens into an exit status and then writes the files asked
 * for. The play function goes through playGuarded, where a std::exception becomes a message and a
 * status by way of failed, and the result passes through the end lambda. The throw handler takes
 * the same two steps, failed and then end.
 */
#include "app/RunEnd.h"

#include <iostream>

#include "app/InputScript.h"
#include "app/Launcher.h"
#include "app/StateDump.h"
#include "engine/core/Runtime.h"
#include "engine/core/ThrowHandler.h"

namespace app {

int RunEnd::run(engine::Runtime& runtime, const Options& options, const std::function<int()>& play,
                const ScreenshotWriter& screenshot) {
    const auto end = [&](int status) {
        std::cout.flush();
        // Done before the status is looked at, so that a failed run still leaves its screenshot
        // and dump. When writing fails, a status of 2 stays 2; only 0 becomes 1.
        const bool written = writeOutputs(runtime, options, screenshot);
        return status == Launcher::exitOk && !written ? Launcher::exitFailure : status;
    };
    // Where a throw cannot be caught, the run ends the same way from the throw.
    const auto uncaught = engine::ThrowHandler::on<std::exception>(
        [&](const std::exception& error) { return end(failed(runtime, error)); });
    return end(playGuarded(runtime, play));
}

int RunEnd::playGuarded(engine::Runtime& runtime, const std::function<int()>& play) {
    try {
        return play();
    } catch (const std::exception& error) {
        return failed(runtime, error);
    }
}

int RunEnd::failed(engine::Runtime& runtime, const std::exception& error) {
    // A script error brings its own "script:" prefix, so it goes out without the program's name,
    // and it is not logged.
    if (dynamic_cast<const ScriptError*>(&error)) {
        std::cerr << error.what() << '\n';
        return Launcher::exitBadInput;
    }
    runtime.log().error(error.what());
    std::cerr << "snakegrid: " << error.what() << '\n';
    const bool badLevel = dynamic_cast<const engine::SceneBuildError*>(&error) != nullptr;
    return badLevel ? Launcher::exitBadInput : Launcher::exitFailure;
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
