#include "flow/LevelManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "flow/AudioMainMenu.h"
#include "flow/SavedProgress.h"

void LevelManager::setUp() {
    engine::PreferencesStore& prefs = runtime().prefs();
    const bool replaying = prefs.getInt(SavedProgress::isMaxReached) != 0;
    lastPlayedLevel = prefs.getInt(replaying ? SavedProgress::afterMaxLevel : SavedProgress::level);
    // In replay mode the counter starts from the last level, even when a quit
    // came before its first write.
    if (replaying) lastPlayedLevel = std::max(lastPlayedLevel, totalLevels_);
}

void LevelManager::PlayButton() {
    if (AudioMainMenu::instance) AudioMainMenu::instance->Click();
    lastNum = lastPlayedLevel != 0 ? StartRequest::lastPlay : StartRequest::play;
    runtime().loadScene("Loading");
}

void LevelManager::MoreGame() {
    runtime().log().info("更多精彩");
    runtime().callHost("MoreGame");
}
