// What Escape (or a device's Back key) does: on the home screen it quits; in a
// level it presses the button marked as the Back target (the pause overlay's
// Resume) or, when none is shown, the one marked as the Pause target.
#pragma once

#include "engine/Button.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace frontend {

class KeyShortcuts {
public:
    static constexpr int homeBuildIndex = 0;

    static void back(engine::Runtime& runtime);

private:
    static engine::Button* activeButton(engine::Runtime& runtime,
                                        engine::Button::Shortcut shortcut);
};

}  // namespace frontend
