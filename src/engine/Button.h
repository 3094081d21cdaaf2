// A pressable screen widget: a press inside it is taken from the board, and a
// release inside it clicks it.
#pragma once

#include <functional>
#include <string>

#include "engine/Widget.h"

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
    void click() {
        if (onClick) onClick();
    }

private:
    bool pressed_ = false;
};

}  // namespace engine
