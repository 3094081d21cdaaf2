#include "frontend/window/SdlContext.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/window/FrontendError.h"
#include "frontend/window/SdlHandles.h"

namespace frontend {

namespace {

// Sets an environment variable for as long as it lives, then puts back what
// was there before (or nothing).
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

// Starts SDL's video without two costs the game has no use for. The X input
// method reads the locale's compose table (thousands of lines) to compose
// typed text, and the game takes no typed text: it reads an empty one. With
// no session bus in the environment, D-Bus would fork the whole process to
// look for one (dbus-launch), and SDL only wants the bus for input methods
// and screensaver inhibition, which the game does not use either. Called
// before any other thread runs, so changing the environment here is safe.
int initVideo(std::uint32_t subsystems) {
    const EnvironmentOverride compose("XCOMPOSEFILE", "/dev/null");
    std::optional<EnvironmentOverride> bus;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        bus.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return SDL_InitSubSystem(subsystems);
}

}  // namespace

const std::uint32_t SdlContext::windowSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

SdlContext::SdlContext(std::uint32_t subsystems) : subsystems_(subsystems) {
    const int failed =
        (subsystems & SDL_INIT_VIDEO) ? initVideo(subsystems) : SDL_InitSubSystem(subsystems);
    if (failed != 0) {
        throw FrontendError(std::string("cannot start SDL: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(subsystems);
        throw FrontendError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlContext::~SdlContext() {
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace frontend
