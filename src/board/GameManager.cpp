/*
 * Keeps the level's escape count: IntitializeScore() sets the goal, then each escape calls
 * AddScorePoints() before CheckForVictory().
 */
#include "board/GameManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

void GameManager::onDestroy() {
    // A newer manager may already have taken the slot and must keep it.
    if (instance == this) instance = nullptr;
}

void GameManager::IntitializeScore() {
    AllSnakes = runtime().findWithTag("AllSnakes");
    targetSnakes.clear();
    if (AllSnakes) targetSnakes = AllSnakes->children();
    pointsToWin = static_cast<int>(targetSnakes.size());
}

void GameManager::AddScorePoints() {
    currentPoints = currentPoints + 1;
    runtime().log().info(std::to_string(currentPoints) + " SnakeEscaped From the Box");
}

void GameManager::CheckForVictory() {
    // With five snakes, the fifth escape raises the flag.
    if (pointsToWin == currentPoints) isVictory = true;
}
