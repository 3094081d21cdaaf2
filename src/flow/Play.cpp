/*
 * Plays the click at once and loads the next scene from a routine, so the wait does not block.
 */
#include "flow/Play.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "flow/AudioMainMenu.h"

void Play::GoToLevels() {
    if (AudioMainMenu::instance) AudioMainMenu::instance->Click();
    startRoutine(GoTo(0.5f));
}

engine::Routine Play::GoTo(float time) {
    co_await engine::waitSeconds(time);
    // Without an active scene this counts from 0 and loads scene 1.
    const int current = runtime().activeScene() ? runtime().activeScene()->buildIndex() : 0;
    runtime().loadScene(current + 1);
}
