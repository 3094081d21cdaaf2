// SDL starts its video with an empty compose table and without looking for a
// session bus; the environment the game's children inherit is the player's own
// again once it has started.
#include "frontend/window/SdlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/ScopedVariable.h"

namespace frontend {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(SdlContextTest, VideoLeavesTheEnvironmentAsItWas) {
    const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
    ScopedVariable compose("XCOMPOSEFILE", "/home/player/.XCompose");
    ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    {
        const SdlContext sdl(SdlContext::windowSubsystems);
        EXPECT_EQ(variable("XCOMPOSEFILE"), "/home/player/.XCompose");
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }
    compose.set(std::nullopt);
    bus.set("unix:path=/run/user/1000/bus");
    {
        const SdlContext sdl(SdlContext::windowSubsystems);
        EXPECT_EQ(variable("XCOMPOSEFILE"), std::nullopt);
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    }
}

}  // namespace
}  // namespace frontend
