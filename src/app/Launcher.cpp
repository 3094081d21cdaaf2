/*
 * Turns the command line into one of three kinds of run and answers the exit status. main parses
 * the options, deals with help and version at once, then hands over to the window runner, the
 * autoplayer or the script runner. The last two build their runtime through makeRuntime and let
 * RunEnd::run settle the status and write the outputs. The options must be final before
 * makeRuntime reads them, because the headless flag changes the default screen size, the pacing
 * and the log filter there.
 */
#include "app/Launcher.h"

#include <chrono>
#include <iostream>
#include <string>
#include <string_view>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/RunEnd.h"
#include "app/UserDataFolder.h"
#include "app/WindowRunner.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/core/ThrowHandler.h"
#include "engine/net/NetworkMode.h"
#include "engine/store/PreferencesStore.h"
#include "scenes/GameScenes.h"

namespace app {

namespace {
// The game's version, as --version prints it and as downloads name the game.
constexpr std::string_view version = "0.1.0";

// The closure holds a reference to the runtime, so it may be called only while that runtime is
// alive.
RunEnd::ScreenshotWriter headlessScreenshot(engine::Runtime& runtime) {
    return [&runtime](const std::string& path, std::string& error) {
        return WindowRunner::writeHeadlessScreenshot(runtime, path, error);
    };
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

std::unique_ptr<engine::Runtime> Launcher::makeRuntime(const Options& options,
                                                       std::ostream& logStream) {
    engine::RuntimeSettings settings;
    const ScreenSize screen = options.screenSize();
    settings.screenSize = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // A given seed is used as it is, even 0; otherwise the clock supplies one, so such runs
    // differ.
    settings.seed = options.seed.value_or(clockSeed());
    settings.downloads.userAgent = "snakegrid/" + std::string(version);
    // A headless run waits for its downloads and videos, so that a script
    // plays out the same on a loaded machine as on an idle one.
    settings.pacing.lockstep = options.headless;
    settings.network = options.network == NetworkChoice::On    ? engine::NetworkMode::Online
                       : options.network == NetworkChoice::Off ? engine::NetworkMode::Offline
                                                               : engine::NetworkMode::Detect;
    auto runtime = std::make_unique<engine::Runtime>(settings);
    engine::Log& log = runtime->log();
    log.setTracing(options.trace);
    // A windowed run prints warnings and errors; the game's info lines would
    // bury them (tests read the headless output, which keeps them all). It
    // also prints a warning repeated frame after frame (the promotion video's
    // time) only when its text changes.
    const bool quietInfo = !options.headless && !options.verbose;
    // Set before the preferences, the scenes and the first load, so that what they log passes
    // through here. It refers to logStream, which must outlive it. Only an immediate repeat is
    // dropped: A, A, B, A prints A, B, A. An info line in between returns earlier and leaves the
    // remembered text alone.
    log.setSink([&logStream, quietInfo, last = std::string()](const engine::LogLine& line) mutable {
        if (quietInfo && line.level == engine::LogLevel::Info) return;
        if (quietInfo) {
            const std::string text = std::string(engine::logLevelName(line.level)) + line.text;
            if (text == last) return;
            last = text;
        }
        logStream << engine::Log::format(line) << '\n';
    });
    runtime->openPreferences(options.dataDir.value_or(UserDataFolder::path()));
    scenes::GameScenes::registerAll(
        *runtime, options.levelsDir.value_or(scenes::GameScenes::defaultLevelsFolder()),
        scenes::PromoSettings{options.promoBase.value_or(""), options.promoLoad});
    if (options.scene.loadingScreen) {
        runtime->loadScene(StartScene::loadingName);
    } else {
        runtime->loadScene(options.scene.buildIndex);
    }
    return runtime;
}

// Autoplay keeps the player's own progress out of it: unless a data folder
// is given, it plays on a fresh one that is removed afterwards.
int Launcher::runAutoplay(Options options) {
    // Filled only when no data folder was given, and so also the sign that the folder is to be
    // deleted at the end; a folder named in the options stays.
    std::optional<std::string> scratch;
    if (!options.dataDir) {
        scratch = engine::Files::join(engine::Files::temporaryFolder(),
                                      "snakegrid-autoplay-" + std::to_string(clockSeed()));
        options.dataDir = *scratch;
    }
    // Any scene asked for gives way to the default one, build index 0.
    options.scene = StartScene{};
    int status = exitOk;
    {
        // The inner block ends the runtime's life before its data folder is removed below.
        auto runtime = makeRuntime(options, std::cout);
        Autoplayer player(*runtime, options.fps,
                          options.levelsDir.value_or(scenes::GameScenes::defaultLevelsFolder()),
                          *options.autoplay);
        player.byHints = options.autoplayByHints;
        player.prepareProgress();
        status = RunEnd::run(
            *runtime, options, [&] { return player.run() ? exitOk : exitFailure; },
            headlessScreenshot(*runtime));
    }
    if (scratch) engine::Files::removeAll(*scratch);
    return status;
}

int Launcher::runHeadless(const Options& options) {
    // Read and checked before a runtime exists, so a bad script ends the run with no scene loaded
    // and no screenshot or dump written. Without a script path this stays empty and the runner is
    // called all the same.
    std::optional<InputScript> script;
    const auto badScript = [](const ScriptError& error) {
        std::cerr << error.what() << '\n';
        return exitBadInput;
    };
    try {
        // The handler and the catch below share one lambda, so both ways out give the same message
        // and status.
        const auto uncaught = engine::ThrowHandler::on<ScriptError>(badScript);
        if (options.scriptPath) script = InputScript::load(*options.scriptPath);
    } catch (const ScriptError& error) {
        return badScript(error);
    }
    auto runtime = makeRuntime(options, std::cout);
    HeadlessRunner runner(*runtime, options.fps, options.frames);
    return RunEnd::run(
        *runtime, options,
        [&] {
            runner.run(script);
            return exitOk;
        },
        headlessScreenshot(*runtime));
}

int Launcher::main(int argc, const char* const* argv) {
    Options options;
    const auto badOption = [](const CommandLineError& error) {
        std::cerr << error.what() << " (see --help)\n";
        return exitBadInput;
    };
    try {
        const auto uncaught = engine::ThrowHandler::on<CommandLineError>(badOption);
        options = CommandLine::parse(argc, argv);
    } catch (const CommandLineError& error) {
        return badOption(error);
    }
    if (options.help) {
        std::cout << CommandLine::usageText();
        return exitOk;
    }
    if (options.version) {
        std::cout << "snakegrid " << version << '\n';
        return exitOk;
    }
    // Takes what gets past the runners, such as an exception while the runtime is being set up,
    // which happens outside RunEnd::run.
    const auto failed = [](const std::exception& error) {
        std::cerr << "snakegrid: " << error.what() << '\n';
        return exitFailure;
    };
    try {
        const auto uncaught = engine::ThrowHandler::on<std::exception>(failed);
        if (!options.headless) {
            if (!options.autoplay) return WindowRunner::run(options);
            options.headless = true;  // autoplay always runs headless
        }
        // Tested first, so a level range wins over a script path.
        if (options.autoplay) return runAutoplay(options);
        return runHeadless(options);
    } catch (const std::exception& error) {
        return failed(error);
    }
}

}  // namespace app
