#include "app/UserDataFolder.h"

#include <cstdlib>
#include <string>

namespace app {

// The desktop's folder rules without the password file WASI lacks: with no
// $HOME the folder lies in the current one.
std::string UserDataFolder::path() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/snakegrid";
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') home = ".";
    return std::string(home) + "/.local/share/snakegrid";
}

}  // namespace app
