/*
 * Registers a build function for every scene, and then the game's statics, with the runtime. A
 * level's file is read inside its build function, so a missing or faulty file matters when that
 * scene is built and not at registration. A LevelError raised there leaves the function as a
 * SceneBuildError. The same levelFile() names both a level's own file and the one after it, whose
 * absence marks the end of a short folder.
 */
#include "scenes/GameScenes.h"

#include <cstdio>
#include <filesystem>

#include "board/SnakeSelectionCheck.h"
#include "engine/core/Files.h"
#include "engine/core/ProgramFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/ThrowHandler.h"
#include "flow/LevelManager.h"
#include "flow/UImanager.h"
#include "levels/LevelError.h"
#include "levels/LevelReader.h"
#include "scenes/HomeSceneBuilder.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"
#include "scenes/MenuKeysBuilder.h"
#include "scenes/PromoSceneBuilder.h"

#ifndef SNAKEGRID_LEVELS_DIR
// Used when the build does not define the folder; being relative, it then depends on the working
// directory.
#define SNAKEGRID_LEVELS_DIR "levels"
#endif
#ifndef SNAKEGRID_INSTALLED_LEVELS_DIR
#define SNAKEGRID_INSTALLED_LEVELS_DIR "../share/snakegrid/levels"
#endif

namespace scenes {

std::string GameScenes::levelFile(const std::string& levelsFolder, int buildIndex) {
    char name[16];
    // Pads to three digits, so 7 becomes 007.level; with three digits the name takes 10 of the 16
    // bytes, its end mark included.
    std::snprintf(name, sizeof name, "%03d.level", buildIndex);
    return levelsFolder + "/" + name;
}

void GameScenes::registerAll(engine::Runtime& runtime, const std::string& levelsFolder,
                             const PromoSettings& promo) {
    engine::BuildList& list = runtime.buildList();
    // The settings are captured by value, so the build function does not depend on the caller's
    // object still being there.
    list.add(0, "Home", [promo](engine::Scene& scene) {
        HomeSceneBuilder::build(scene);
        PromoSceneBuilder::build(scene, promo);
        MenuKeysBuilder::build(scene);
    });
    for (int index = 1; index <= levels::LevelPack::size; ++index) {
        const std::string path = levelFile(levelsFolder, index);
        // A folder that stops short of the pack (the sandbox) has a last level
        // of its own; the pack's last level keeps its replay mode.
        const std::string next =
            index < levels::LevelPack::size ? levelFile(levelsFolder, index + 1) : std::string();
        list.add(index, "Level " + std::to_string(index), [path, next](engine::Scene& scene) {
            // Shared by the throw handler and the catch below, so that both routes end in the same
            // SceneBuildError with the level error's text.
            const auto broken = [](const levels::LevelError& error) -> int {
                throw engine::SceneBuildError(error.what());
            };
            try {
                // Kept in a named variable so that it lives to the end of the try block, covering
                // both the reading and the building; a temporary would be gone after this line.
                const auto uncaught = engine::ThrowHandler::on<levels::LevelError>(broken);
                const levels::Level level = levels::LevelReader::readFile(path);
                // In a folder holding 001 to 005, level 5 finds no 006.level and is the last. For
                // the pack's final level next is empty, so this is false whatever the folder
                // holds.
                const bool lastOfFolder = !next.empty() && !engine::Files::exists(next);
                LevelSceneBuilder(scene, level, lastOfFolder).build();
                MenuKeysBuilder::build(scene);
            } catch (const levels::LevelError& error) {
                broken(error);
            }
        });
    }
    list.add(loadingBuildIndex, "Loading", [](engine::Scene& scene) {
        LoadingSceneBuilder::build(scene);
        MenuKeysBuilder::build(scene);
    });
    registerStatics(runtime.statics());
}

namespace {

// Every static of the game is 0 (false) when the program starts.
template <class T>
void addStatic(engine::StaticsRegistry& statics, std::string name, T& field) {
    // Hands over a reader and a reset, both holding a reference to the field, so the field must
    // outlive the registry; statics do.
    statics.add(
        std::move(name), [&field] { return field; }, [&field] { field = T{}; });
}

}  // namespace

void GameScenes::registerStatics(engine::StaticsRegistry& statics) {
    // A static that is not listed here can be neither read nor reset through the registry, so a
    // new cross-scene one needs its own line.
    addStatic(statics, "LoadingNum", UImanager::LoadingNum);
    addStatic(statics, "sceneIndexLoading", UImanager::sceneIndexLoading);
    addStatic(statics, "lastNum", LevelManager::lastNum);
    addStatic(statics, "snake1Selected", SnakeSelectionCheck::snake1Selected);
    addStatic(statics, "snake2Selected", SnakeSelectionCheck::snake2Selected);
    addStatic(statics, "snake3Selected", SnakeSelectionCheck::snake3Selected);
    addStatic(statics, "snake4Selected", SnakeSelectionCheck::snake4Selected);
    addStatic(statics, "snake5Selected", SnakeSelectionCheck::snake5Selected);
}

// An installed game reads the pack installed beside it; a built one, the
// source tree's.
std::string GameScenes::defaultLevelsFolder() {
    const std::filesystem::path installed =
        engine::ProgramFolder::resolve(SNAKEGRID_INSTALLED_LEVELS_DIR);
    // An empty path or one that is not a folder falls through to the source tree's levels.
    if (!installed.empty() && engine::Files::isDirectory(installed.string())) {
        return installed.string();
    }
    return SNAKEGRID_LEVELS_DIR;
}

}  // namespace scenes
