// The level pack the game ships: levels 1 to LevelPack::size, one NNN.level
// file each. Every count of levels (the build list, the generator, the command
// line, the level controller's last level) comes from here.
#pragma once

namespace levels {

struct LevelPack {
    static constexpr int size = 275;
};

}  // namespace levels
