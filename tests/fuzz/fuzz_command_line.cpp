// Command line: the input is the arguments separated by NUL bytes; any of them
// parse into options or fail with a CommandLineError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    try {
        const app::Options options = app::CommandLine::parse(arguments);
        const app::ScreenSize screen = options.screenSize();
        fuzz::require(screen.width > 0 && screen.height > 0, "a screen with no pixels");
        fuzz::require(options.fps >= 1 && options.fps <= app::Options::maxFps, "fps out of range");
    } catch (const app::CommandLineError&) {
    }
    return 0;
}
