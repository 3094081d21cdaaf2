// Where the game keeps a player's data unless --data-dir says otherwise:
// $XDG_DATA_HOME/snakegrid, else $HOME/.local/share/snakegrid (the home
// folder from the user database when HOME is unset or empty).
#pragma once

#include <string>

namespace app {

class UserDataFolder {
public:
    static std::string path();
};

}  // namespace app
