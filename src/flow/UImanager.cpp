#include "flow/UImanager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/TextLabel.h"
#include "flow/AudioManager.h"
#include "flow/SavedProgress.h"
#include "promo/AdManager.h"

namespace {
void show(engine::SceneObject* object, bool visible) {
    if (object) object->setActive(visible);
}
void click() {
    if (AudioManager::instance) AudioManager::instance->Click();
}
}  // namespace

void UImanager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UImanager::setUp() {
    engine::Runtime& game = runtime();
    engine::PreferencesStore& prefs = game.prefs();
    const int buildIndex = game.activeScene() ? game.activeScene()->buildIndex() : 0;
    prefs.setInt(SavedProgress::lastPlayedLevel, buildIndex);
    show(pauseText, false);
    sceneIndex = buildIndex;
    show(LevelVictoryWindow, false);
    isMaxLevelReached = prefs.getInt(SavedProgress::isMaxReached);
    sceneIndexafterMaxLevelReached = prefs.getInt(SavedProgress::afterMaxLevel);
    // A quit between Next on the last level and the counter's first write
    // leaves replay mode with no counter: it counts on from the last level.
    if (isMaxLevelReached == 1) {
        sceneIndexafterMaxLevelReached = std::max(sceneIndexafterMaxLevelReached, TotalLevels);
    }
    Emojis = EmojisHolder ? EmojisHolder->children() : std::vector<engine::SceneObject*>{};
    GoodWords = GoodWordsHolder ? GoodWordsHolder->children() : std::vector<engine::SceneObject*>{};
    for (engine::SceneObject* emoji : Emojis) emoji->setActive(false);
    for (engine::SceneObject* word : GoodWords) word->setActive(false);
    if (isMaxLevelReached == 1) {
        if (levelText)
            levelText->text = "Level - " + std::to_string(sceneIndexafterMaxLevelReached);
    } else {
        if (levelText) levelText->text = "Level - " + std::to_string(sceneIndex);
        // "Haaha" is the game's log line for a level started outside replay
        // mode; log readers look for it as it stands.
        game.log().info("Haaha");
    }
    sceneIndexLoading = sceneIndex;
}

void UImanager::requestAdvert() {
    if (AdManager::instance) AdManager::instance->ShowAd();
}

void UImanager::OnPause() {
    click();
    if (isPaused) {
        show(pauseText, false);
        runtime().setTimeScale(1.0f);
        isPaused = false;
    } else {
        show(pauseText, true);
        runtime().setTimeScale(0.0f);
        isPaused = true;
    }
    requestAdvert();
    runtime().callHost("ShowPause");
}

void UImanager::OnRestart() {
    if (!isPaused) {
        click();
        runtime().loadScene(sceneIndex);
        requestAdvert();
    }
    runtime().callHost("ShowRestart");
    LoadingNum = LoadingRequest::refresh;
}

void UImanager::LevelVictory() {
    runtime().log().info("onlyonce");
    startRoutine(CompleteLevelPP(2.0f));
}

engine::Routine UImanager::CompleteLevelPP(float time) {
    co_await engine::waitSeconds(time);
    startRoutine(Victory(2.0f));
}

// An empty holder shows nothing rather than picking from no choices.
void UImanager::showOneOf(engine::Runtime& runtime, const std::vector<engine::SceneObject*>& list) {
    if (list.empty()) return;
    const int index = runtime.random().range(0, static_cast<int>(list.size()));
    list[static_cast<std::size_t>(index)]->setActive(true);
}

engine::Routine UImanager::Victory(float time) {
    co_await engine::waitSeconds(time);
    if (AudioManager::instance) AudioManager::instance->VictoryPanel();
    show(LevelVictoryWindow, true);
    showOneOf(runtime(), Emojis);
    showOneOf(runtime(), GoodWords);
    requestAdvert();
}

void UImanager::NextLevel() {
    if (leaving) return;
    leaving = true;
    click();
    engine::PreferencesStore& prefs = runtime().prefs();
    if (isMaxLevelReached != 1 && sceneIndex != TotalLevels) {
        prefs.setInt(SavedProgress::level, sceneIndex + 1);
        startRoutine(GoToNextLevel(0.5f));
        LoadingNum = LoadingRequest::next;
        return;
    }
    if (isMaxLevelReached != 1 && sceneIndex == TotalLevels) {
        prefs.setInt(SavedProgress::isMaxReached, 1);
        sceneIndexafterMaxLevelReached = TotalLevels;
    }
    // The bound is exclusive: replays come from levels 20 to TotalLevels - 1.
    startRoutine(MaxLevelReached(firstReplayLevel, TotalLevels, 0.5f));
}

engine::Routine UImanager::GoToNextLevel(float time) {
    runtime().log().info("数值:");
    co_await engine::waitSeconds(time);
    runtime().loadScene("Loading");
}

// The replay counter is the number on the level label, not a build index:
// it goes on from the last numbered level (275 becomes 276 at the first
// replay), every Next adds one even when the random level repeats, and "Level"
// keeps the counter too, since in replay mode it is the player's progress
// number.
engine::Routine UImanager::MaxLevelReached(int min, int max, float time) {
    if (sceneIndexafterMaxLevelReached < std::numeric_limits<int>::max()) {
        sceneIndexafterMaxLevelReached += 1;
    }
    co_await engine::waitSeconds(time);
    // One transaction, so that a quit in between never leaves the two apart.
    runtime().prefs().setInts({{SavedProgress::afterMaxLevel, sceneIndexafterMaxLevelReached},
                               {SavedProgress::level, sceneIndexafterMaxLevelReached}});
    runtime().loadScene(runtime().random().range(min, max));
}

void UImanager::Home() {
    runtime().setTimeScale(1.0f);
    click();
    runtime().loadScene("Loading");
    LoadingNum = LoadingRequest::home;
    runtime().callHost("ShowHome");
}
