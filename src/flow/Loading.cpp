/*
 * Reads the two routing statics at set-up and schedules the matching operation two seconds later.
 * The operation first resets its own static, then loads a scene by build index. Continuing a saved
 * game checks the stored level before loading it.
 */
#include "flow/Loading.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "flow/LevelManager.h"
#include "flow/SavedProgress.h"
#include "flow/UImanager.h"

Loading::Loading(int totalLevels) : totalLevels_(totalLevels) {
    // These names must match the ones setUp passes to invoke.
    exposeOperation("Home", [this] { Home(); });
    exposeOperation("Next", [this] { Next(); });
    exposeOperation("Refresh", [this] { Refresh(); });
    exposeOperation("Play", [this] { Play(); });
    exposeOperation("LastPlay", [this] { LastPlay(); });
}

namespace {
using Request = UImanager::LoadingRequest;
using Start = LevelManager::StartRequest;
}  // namespace

void Loading::setUp() {
    runtime().log().info("进来了");
    // The two statics are tested independently, so a request left standing in either one schedules
    // its own load.
    if (UImanager::LoadingNum == Request::home) invoke("Home", 2.0);
    if (UImanager::LoadingNum == Request::next) invoke("Next", 2.0);
    if (UImanager::LoadingNum == Request::refresh) invoke("Refresh", 2.0);
    if (LevelManager::lastNum == Start::play) invoke("Play", 2.0);
    if (LevelManager::lastNum == Start::lastPlay) invoke("LastPlay", 2.0);
}

void Loading::Home() {
    // Reset before loading, or the next loading screen would carry out the same request again.
    UImanager::LoadingNum = Request::none;
    runtime().log().info("进的Home");
    runtime().loadScene(0);
}

void Loading::Next() {
    UImanager::LoadingNum = Request::none;
    runtime().log().info("下一关");
    // The index is that of the level being left: from level 4, Next loads 5 while Refresh loads 4
    // again.
    runtime().loadScene(UImanager::sceneIndexLoading + 1);
}

void Loading::Refresh() {
    UImanager::LoadingNum = Request::none;
    runtime().log().info("下一关");
    runtime().loadScene(UImanager::sceneIndexLoading);
}

void Loading::Play() {
    LevelManager::lastNum = Start::none;
    runtime().loadScene(1);
}

void Loading::LastPlay() {
    LevelManager::lastNum = Start::none;
    runtime().loadScene(levelToContinue());
}

// A damaged store can hold any number: one that is not a level starts the
// first level, or a replay level in replay mode, rather than ending the run.
int Loading::levelToContinue() {
    engine::PreferencesStore& prefs = runtime().prefs();
    const int stored = prefs.getInt(SavedProgress::lastPlayedLevel);
    // With 30 levels, 1 to 30 pass; 0, 31 or a negative number falls through to the replacement
    // below.
    if (stored >= 1 && stored <= totalLevels_) return stored;
    const bool replaying = prefs.getInt(SavedProgress::isMaxReached) != 0;
    const int level =
        replaying ? runtime().random().range(UImanager::firstReplayLevel, totalLevels_) : 1;
    runtime().log().warning("stored \"" + std::string(SavedProgress::lastPlayedLevel) + "\" " +
                            std::to_string(stored) + " is not a level; starting level " +
                            std::to_string(level));
    return level;
}
