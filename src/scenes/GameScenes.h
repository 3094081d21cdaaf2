// The build list of the game: 0 the home screen, 1..LevelPack::size the levels
// read from the level folder, and the loading screen by its name.
#pragma once

#include <string>

#include "levels/LevelPack.h"
#include "scenes/PromoSettings.h"

namespace engine {
class Runtime;
class StaticsRegistry;
}  // namespace engine

namespace scenes {

class GameScenes {
public:
    static constexpr int loadingBuildIndex = levels::LevelPack::size + 1;

    static void registerAll(engine::Runtime& runtime, const std::string& levelsFolder,
                            const PromoSettings& promo = {});
    // The level pack installed with the game (share/snakegrid/levels beside
    // an installed binary, else the source tree's levels/).
    static std::string defaultLevelsFolder();
    static std::string levelFile(const std::string& levelsFolder, int buildIndex);
    // The cross-scene statics listed in the state dump.
    static void registerStatics(engine::StaticsRegistry& statics);
};

}  // namespace scenes
