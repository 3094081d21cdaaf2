#include "scenes/GameScenes.h"

#include <cstdio>

#include "board/SnakeSelectionCheck.h"
#include "engine/Runtime.h"
#include "flow/LevelManager.h"
#include "flow/UImanager.h"
#include "levels/LevelError.h"
#include "levels/LevelReader.h"
#include "scenes/HomeSceneBuilder.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"

#ifndef SNAKEGRID_LEVELS_DIR
#define SNAKEGRID_LEVELS_DIR "levels"
#endif

namespace scenes {

std::string GameScenes::levelFile(const std::string& levelsFolder, int buildIndex) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.level", buildIndex);
    return levelsFolder + "/" + name;
}

void GameScenes::registerAll(engine::Runtime& runtime, const std::string& levelsFolder) {
    engine::BuildList& list = runtime.buildList();
    list.add(0, "Home", &HomeSceneBuilder::build);
    for (int index = 1; index <= levels::LevelPack::size; ++index) {
        const std::string path = levelFile(levelsFolder, index);
        list.add(index, "Level " + std::to_string(index), [path](engine::Scene& scene) {
            try {
                const levels::Level level = levels::LevelReader::readFile(path);
                LevelSceneBuilder(scene, level).build();
            } catch (const levels::LevelError& error) {
                throw engine::SceneBuildError(error.what());
            }
        });
    }
    list.add(loadingBuildIndex, "Loading", &LoadingSceneBuilder::build);
    registerStatics(runtime.statics());
}

void GameScenes::registerStatics(engine::StaticsRegistry& statics) {
    statics.add("LoadingNum", [] { return UImanager::LoadingNum; });
    statics.add("sceneIndexLoading", [] { return UImanager::sceneIndexLoading; });
    statics.add("lastNum", [] { return LevelManager::lastNum; });
    statics.add("snake1Selected", [] { return SnakeSelectionCheck::snake1Selected; });
    statics.add("snake2Selected", [] { return SnakeSelectionCheck::snake2Selected; });
    statics.add("snake3Selected", [] { return SnakeSelectionCheck::snake3Selected; });
    statics.add("snake4Selected", [] { return SnakeSelectionCheck::snake4Selected; });
    statics.add("snake5Selected", [] { return SnakeSelectionCheck::snake5Selected; });
}

std::string GameScenes::defaultLevelsFolder() {
    return SNAKEGRID_LEVELS_DIR;
}

}  // namespace scenes
