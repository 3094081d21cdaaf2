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

namespace {
using Request = UImanager::LoadingRequest;
using Start = LevelManager::StartRequest;
}  // namespace

void Loading::setUp() {
    runtime().log().info("进来了");
    if (UImanager::LoadingNum == Request::home) invoke("Home", 2.0);
    if (UImanager::LoadingNum == Request::next) invoke("Next", 2.0);
    if (UImanager::LoadingNum == Request::refresh) invoke("Refresh", 2.0);
    if (LevelManager::lastNum == Start::play) invoke("Play", 2.0);
    if (LevelManager::lastNum == Start::lastPlay) invoke("LastPlay", 2.0);
}

void Loading::Home() {
    UImanager::LoadingNum = Request::none;
    runtime().log().info("进的Home");
    runtime().loadScene(0);
}

void Loading::Next() {
    UImanager::LoadingNum = Request::none;
    runtime().log().info("下一关");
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
    runtime().loadScene(runtime().prefs().getInt(SavedProgress::lastPlayedLevel));
}
