// A pressable screen widget: a press inside it is taken from the board, a
// release inside it clicks it, and the keyboard's focus can rest on it.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    // What the Back key (Escape) does with the button: a Back button is
    // pressed first (it closes what is open), a Pause button when no Back
    // button is shown.
    enum class Shortcut { None, Back, Pause };

    std::function<void()> onClick;
    Shortcut shortcut = Shortcut::None;
    bool interactable = true;
    // Text or picture drawn on the button.
    std::string label;
    std::string icon;

    std::string_view typeName() const override { return "Button"; }
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) {
        if (pressed_ == pressed) return;
        pressed_ = pressed;
        noteLookChange();
    }
    // The keyboard's focus: Enter or Space would press this button, and a
    // ring shows it.
    bool focused() const { return focused_; }
    void setFocused(bool focused) {
        if (focused_ == focused) return;
        focused_ = focused;
        noteLookChange();
    }
    void click() {
        if (onClick) onClick();
    }

private:
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace engine
