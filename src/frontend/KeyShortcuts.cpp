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

// The key presses only what the pointer could: the pause overlay's Resume, or
// the top bar's Pause when nothing modal covers it. So Escape leaves a won
// level alone (pausing under the victory window would hold its Next and Home
// waits still).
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
    if (engine::Button* resume = activeButton(runtime, Shortcut::Back)) {
        resume->click();
    } else if (engine::Button* pause = activeButton(runtime, Shortcut::Pause)) {
        pause->click();
    }
}

}  // namespace frontend
