#include "frontend/KeyShortcuts.h"

#include "engine/Button.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace frontend {

engine::Button* KeyShortcuts::activeButton(engine::Runtime& runtime, const char* name) {
    for (engine::SceneObject* object : runtime.allObjects()) {
        if (object->name() != name || !object->activeInHierarchy()) continue;
        auto* button = object->getComponent<engine::Button>();
        if (button && button->enabled() && button->interactable) return button;
    }
    return nullptr;
}

bool KeyShortcuts::shown(engine::Runtime& runtime, const char* name) {
    for (engine::SceneObject* object : runtime.allObjects()) {
        if (object->name() == name && object->activeInHierarchy()) return true;
    }
    return false;
}

// Pausing under the victory window would hold its Next and Home waits still,
// so Escape leaves a won level alone.
void KeyShortcuts::back(engine::Runtime& runtime) {
    const engine::Scene* scene = runtime.activeScene();
    if (!scene) return;
    if (scene->buildIndex() == homeBuildIndex) {
        runtime.requestQuit();
        return;
    }
    if (shown(runtime, "VictoryWindow")) return;
    if (engine::Button* resume = activeButton(runtime, "ResumeButton")) {
        resume->click();
    } else if (engine::Button* pause = activeButton(runtime, "PauseButton")) {
        pause->click();
    }
}

}  // namespace frontend
