// A level played by a fuzzed input script: the pack's level 1 on a fresh data
// folder, at most maxFrames frames. Scripts that do not parse, or that name a
// button that is not there, end the run as they would on the command line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/Launcher.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzFolder.h"

namespace {
constexpr long maxFrames = 900;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<app::InputScript> script;
    try {
        script =
            app::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const app::ScriptError&) {
        return 0;
    }
    static fuzz::FuzzFolder folder("played");
    app::Options options;
    options.headless = true;
    options.scene.buildIndex = 1;
    options.levelsDir = SNAKEGRID_SOURCE_DIR "/levels";
    options.dataDir = folder.fresh().string();
    options.seed = 1;
    std::ostringstream log;
    const auto runtime = app::Launcher::makeRuntime(options, log);
    app::HeadlessRunner runner(*runtime, options.fps, maxFrames);
    try {
        runner.run(script);
    } catch (const app::ScriptError&) {
    } catch (const engine::SceneBuildError&) {
    }
    return 0;
}
