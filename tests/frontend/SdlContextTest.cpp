// SDL starts its video with an empty compose table and without looking for a
// session bus; the environment the game's children inherit is the player's own
// again once it has started.
#include "frontend/SdlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace frontend {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(SdlContextTest, VideoLeavesTheEnvironmentAsItWas) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        const SdlContext sdl(SdlContext::windowSubsystems);
        EXPECT_EQ(variable("XCOMPOSEFILE"), "/home/player/.XCompose");
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }
    unsetenv("XCOMPOSEFILE");
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
    {
        const SdlContext sdl(SdlContext::windowSubsystems);
        EXPECT_EQ(variable("XCOMPOSEFILE"), std::nullopt);
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace frontend
