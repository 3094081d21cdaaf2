#include "frontend/KeyShortcuts.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Widget.h"

namespace frontend {

// The key presses a button only where the pointer could.
engine::Button* KeyShortcuts::activeButton(engine::Runtime& runtime,
                                           engine::Button::Shortcut shortcut) {
    for (engine::SceneObject* object : runtime.allObjects()) {
        auto* button = object->getComponent<engine::Button>();
        if (button && button->shortcut == shortcut && runtime.pointer().isPressable(*button))
            return button;
    }
    return nullptr;
}

bool KeyShortcuts::modalShown(engine::Runtime& runtime) {
    for (engine::SceneObject* object : runtime.allObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (const engine::Widget* widget : object->getComponents<engine::Widget>()) {
            if (widget->enabled() && widget->blocksButtonsBelow) return true;
        }
    }
    return false;
}

// Pausing under the victory window (a modal panel) would hold its Next and
// Home waits still, so Escape leaves a won level alone.
void KeyShortcuts::back(engine::Runtime& runtime) {
    const engine::Scene* scene = runtime.activeScene();
    if (!scene) return;
    using Shortcut = engine::Button::Shortcut;
    // On the home screen Back closes what is open (the promotion page, the level
    // list, the rules), else quits.
    if (scene->buildIndex() == homeBuildIndex) {
        if (engine::Button* close = activeButton(runtime, Shortcut::Back)) {
            close->click();
        } else {
            runtime.requestQuit();
        }
        return;
    }
    if (modalShown(runtime)) return;
    if (engine::Button* resume = activeButton(runtime, Shortcut::Back)) {
        resume->click();
    } else if (engine::Button* pause = activeButton(runtime, Shortcut::Pause)) {
        pause->click();
    }
}

}  // namespace frontend
