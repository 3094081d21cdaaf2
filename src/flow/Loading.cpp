#include "flow/Loading.h"

#include "engine/PreferencesStore.h"
#include "engine/Runtime.h"
#include "flow/LevelManager.h"
#include "flow/SavedProgress.h"
#include "flow/UImanager.h"

Loading::Loading() {
    exposeOperation("Home", [this] { Home(); });
    exposeOperation("Next", [this] { Next(); });
    exposeOperation("Refresh", [this] { Refresh(); });
    exposeOperation("Play", [this] { Play(); });
    exposeOperation("LastPlay", [this] { LastPlay(); });
}

void Loading::setUp() {
    runtime().log().info("进来了");
    if (UImanager::LoadingNum == 1) invoke("Home", 2.0);
    if (UImanager::LoadingNum == 2) invoke("Next", 2.0);
    if (UImanager::LoadingNum == 3) invoke("Refresh", 2.0);
    if (LevelManager::lastNum == 1) invoke("Play", 2.0);
    if (LevelManager::lastNum == 2) invoke("LastPlay", 2.0);
}

void Loading::Home() {
    UImanager::LoadingNum = 0;
    runtime().log().info("进的Home");
    runtime().loadScene(0);
}

void Loading::Next() {
    UImanager::LoadingNum = 0;
    runtime().log().info("下一关");
    runtime().loadScene(UImanager::sceneIndexLoading + 1);
}

void Loading::Refresh() {
    UImanager::LoadingNum = 0;
    runtime().log().info("下一关");
    runtime().loadScene(UImanager::sceneIndexLoading);
}

void Loading::Play() {
    LevelManager::lastNum = 0;
    runtime().loadScene(1);
}

void Loading::LastPlay() {
    LevelManager::lastNum = 0;
    runtime().loadScene(runtime().prefs().getInt(SavedProgress::lastPlayedLevel));
}
