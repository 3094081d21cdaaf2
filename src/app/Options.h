// The settings of one snakegrid run as read from the command line.
// Defaults that depend on the kind of run (the screen size) are resolved by screenSize().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "levels/LevelPack.h"

namespace app {

// The first scene: a build index (0 home, then the levels) or the loading screen, which
// is only ever addressed by its name.
struct StartScene {
    static constexpr std::string_view loadingName = "Loading";
    static constexpr int lastBuildIndex = levels::LevelPack::size;

    bool loadingScreen = false;  // the scene named "Loading"; buildIndex is then unused
    int buildIndex = 0;

    bool operator==(const StartScene&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// Levels FIRST to LAST, both included.
struct LevelRange {
    int first = 1;
    int last = 1;

    bool operator==(const LevelRange&) const = default;
};

// Whether the internet counts as reachable: as the network interfaces say,
// or forced either way.
enum class NetworkChoice { Auto, On, Off };

// How the window draws: picked from the machine (a GPU when there is one,
// software otherwise), or forced with --renderer.
enum class RendererChoice { Automatic, Software, Gpu };

struct Options {
    static constexpr int defaultFps = 60;
    static constexpr int maxFps = 1000;
    static constexpr ScreenSize headlessScreen{1080, 1920};
    // A window without --screen fits the display instead (frontend::WindowPlacement).
    static constexpr ScreenSize windowScreen{540, 960};

    bool headless = false;
    std::optional<std::string> scriptPath;  // "-" reads standard input
    std::optional<long> frames;
    int fps = defaultFps;
    StartScene scene;
    std::optional<std::string> levelsDir;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<ScreenSize> screen;
    bool trace = false;
    bool verbose = false;  // windowed runs: info lines too
    RendererChoice renderer = RendererChoice::Automatic;
    std::optional<std::string> dumpPath;
    std::optional<std::string> screenshotPath;
    std::optional<std::string> promoBase;  // an http or https address
    bool promoLoad = false;
    NetworkChoice network = NetworkChoice::Auto;
    std::optional<LevelRange> autoplay;
    bool autoplayByHints = false;  // each step from the Hint button
    bool help = false;
    bool version = false;

    // The screen asked for, or the default of this kind of run.
    ScreenSize screenSize() const {
        return screen.value_or(headless ? headlessScreen : windowScreen);
    }

    bool operator==(const Options&) const = default;
};

}  // namespace app
