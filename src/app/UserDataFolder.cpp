#include "app/UserDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace app {

namespace {
constexpr const char* folderName = "snakegrid";
}  // namespace

// A relative $XDG_DATA_HOME is ignored, as the base directory rules ask.
std::string UserDataFolder::path() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return (std::filesystem::path(dataHome) / folderName).string();
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return (std::filesystem::path(home) / ".local/share" / folderName).string();
}

}  // namespace app
