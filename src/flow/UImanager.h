// The level controller: labels the level, pauses and resumes, restarts, runs
// the victory sequence and leads on to the next level, the replay mode after
// the last one, or home.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

class UImanager : public engine::Component {
public:
    static inline UImanager* instance = nullptr;
    bool isPaused = false;
    int sceneIndex = 0;

    engine::SceneObject* pauseText = nullptr;
    static inline int sceneIndexLoading = 0;
    engine::SceneObject* LevelVictoryWindow = nullptr;
    engine::SceneObject* EmojisHolder = nullptr;
    engine::SceneObject* GoodWordsHolder = nullptr;
    engine::TextLabel* levelText = nullptr;

    // What the loading screen is asked to do, kept in LoadingNum.
    struct LoadingRequest {
        static constexpr int none = 0;
        static constexpr int home = 1;
        static constexpr int next = 2;
        static constexpr int refresh = 3;  // replay the level in sceneIndexLoading
    };
    static inline int LoadingNum = LoadingRequest::none;

    // Replay mode serves levels from here to the last level but one.
    static constexpr int firstReplayLevel = 20;

    // `totalLevels`: the build index of the last numbered level.
    explicit UImanager(int totalLevels) : TotalLevels(totalLevels) {}

    std::string_view typeName() const override { return "UImanager"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void setUp() override;

    void LevelVictory();
    void OnPause();
    void OnRestart();
    void Home();
    void NextLevel();

    engine::Routine CompleteLevelPP(float time);
    engine::Routine Victory(float time);
    engine::Routine GoToNextLevel(float time);
    engine::Routine MaxLevelReached(int min, int max, float time);

    // A Next is under way: the level is being left.
    bool isLeaving() const { return leaving; }

private:
    void requestAdvert();
    static void showOneOf(engine::Runtime& runtime, const std::vector<engine::SceneObject*>& list);

    std::vector<engine::SceneObject*> Emojis;
    std::vector<engine::SceneObject*> GoodWords;
    int TotalLevels = 0;
    int sceneIndexafterMaxLevelReached = 0;
    int isMaxLevelReached = 0;
    // A Next under way: later presses are ignored so a double tap neither
    // skips a replay number nor loads twice.
    bool leaving = false;
};
