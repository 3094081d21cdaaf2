// Counts escaped snakes and raises the victory flag when all are out.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class GameManager : public engine::Component {
public:
    // The manager created last; null once that one is destroyed.
    static inline GameManager* instance = nullptr;
    // The number of children under the object tagged "AllSnakes".
    int pointsToWin = 0;
    int currentPoints = 0;
    // SnakeClass::VictoryCheck() lowers it again once it has reacted.
    bool isVictory = false;

    std::string_view typeName() const override { return "GameManager"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;

    void IntitializeScore();
    void AddScorePoints();
    void CheckForVictory();

private:
    engine::SceneObject* AllSnakes = nullptr;
    std::vector<engine::SceneObject*> targetSnakes;
};
