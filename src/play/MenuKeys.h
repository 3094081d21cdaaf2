// The keys of every screen. Escape (a device's Back key) presses the button
// marked Back (it closes what is open), else quits the home screen or
// presses the one marked Pause; Q and Ctrl+Q quit. A focus, shown by a ring
// once a key moves it, goes over the buttons a press could reach: Tab /
// Shift+Tab and the arrows move it, Enter or Space press it. In a level the
// board keeps Tab and the arrows while no modal panel is up, and Enter or
// Space press the button of a card that is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace engine {
class SceneObject;
}  // namespace engine

class LevelList;

class MenuKeys : public engine::Component {
public:
    static inline MenuKeys* instance = nullptr;

    // Designer fields. The home screen quits on Back when nothing is open.
    bool backQuits = false;
    // A level: the board's keys come first while no modal panel is up.
    bool boardKeys = false;
    // Focused first where they can be pressed, before the reading order.
    std::vector<engine::Button*> firstChoices;
    // Cards that leave the board playable; Enter and Space press their buttons.
    std::vector<engine::SceneObject*> cards;
    // Left and Right past a row's end turn its pages.
    LevelList* levelList = nullptr;

    std::string_view typeName() const override { return "MenuKeys"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void tick() override;

    engine::Button* focused() const;
    bool ringShown() const { return ringShown_; }
    // Moves the focus there (a list that opens at its own place).
    void focus(engine::Button* button);
    // Whether a modal panel (the pause overlay, the victory window, a list or
    // page over the screen) is up.
    static bool modalUp(const engine::Runtime& runtime);

private:
    bool pressed(engine::Key key) const;
    void back();
    engine::Button* shortcutButton(engine::Button::Shortcut shortcut) const;
    bool usable(engine::Button& button) const;
    bool underCard(const engine::SceneObject& object) const;
    std::vector<engine::Button*> reachable() const;
    engine::Button* firstOf(const std::vector<engine::Button*>& buttons);
    void remember(engine::Button* button);
    void keepFocus(bool now);
    bool navigate(const std::vector<engine::Button*>& buttons);
    bool arrow(const std::vector<engine::Button*>& buttons, engine::Button& from);
    void showFocus(engine::Button* button);

    engine::ObjectRef focused_;
    // Focuses a panel took over, latest last, for when it closes.
    std::vector<engine::ObjectRef> taken_;
    bool ringShown_ = false;
    std::uint64_t checked_ = 0;  // the scene's structure when the focus was last checked
};
