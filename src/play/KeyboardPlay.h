// Keyboard play in a level: Tab / Shift+Tab or 1-5 pick a snake (its ring
// shows), arrows or W/A/S/D step it one cell through the drag step's rules,
// U / Ctrl+Z / Backspace undo, Shift+U / Ctrl+Y redo, H hint, R restart (on
// the victory card: retry). While the pause overlay or the victory window is
// up their buttons have the keys (MenuKeys).
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class SnakeClass;

class KeyboardPlay : public engine::Component {
public:
    // The ring over the picked snake's head; shown once a key picks one.
    engine::SceneObject* ring = nullptr;
    // The victory card's Next, which Enter presses.
    engine::Button* nextButton = nullptr;
    // Arrows and W/A/S/D step the first snake before any is picked; off in
    // levels whose alternative pieces take those keys themselves.
    bool stepUnpicked = true;

    std::string_view typeName() const override { return "KeyboardPlay"; }
    void tick() override;
    void lateTick() override;

    SnakeClass* picked() const;

private:
    bool pressed(engine::Key key) const;
    bool anyCommand();
    void restart(bool victoryShown);
    bool pickCommand();
    bool stepCommand();
    void pickNext(int direction);
    void pickVariant(int variant);
    void step(int dx, int dy);
    void placeRing();

    int picked_ = -1;
};
