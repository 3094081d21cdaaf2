// The snakegrid program: reads the command line, sets the runtime up and runs
// the game in a window, headless, or as the level autoplayer; answers the exit
// status.
#pragma once

#include <memory>
#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

class Launcher {
public:
    static constexpr int exitOk = 0;
    static constexpr int exitFailure = 1;
    static constexpr int exitBadInput = 2;

    static int main(int argc, const char* const* argv);

    // A runtime set up as the options say: log, preferences, build list,
    // statics, first scene requested. Tests use it too.
    static std::unique_ptr<engine::Runtime> makeRuntime(const Options& options,
                                                        std::ostream& logStream);

private:
    static int runHeadless(const Options& options);
    static int runAutoplay(Options options);
};

}  // namespace app
