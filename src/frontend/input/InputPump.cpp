/*
 * Turns one SDL event into at most one engine event and keeps no state between calls. The
 * translate method picks a path by event type: mouse and finger events go to the two helpers,
 * which convert positions through the caller's PointerMapping, while keys go through keyOf. An
 * empty result means the event has no meaning as game input, so callers must test it before use.
 */
#include "frontend/input/InputPump.h"

namespace frontend {

namespace {

using Kind = engine::InputEvent::Kind;

std::optional<engine::InputEvent> mouse(const SDL_Event& event, const PointerMapping& mapping) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return engine::InputEvent{Kind::PointerMove,
                                  mapping.fromWindow(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y))};
    }
    // Motion has returned above, so the union's button member is the valid one here. Only the left
    // button acts as the pointer.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
    const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
    return engine::InputEvent{kind, mapping.fromWindow(static_cast<float>(event.button.x),
                                                       static_cast<float>(event.button.y))};
}

std::optional<engine::InputEvent> finger(const SDL_Event& event, const PointerMapping& mapping) {
    const Kind kind = event.type == SDL_FINGERDOWN ? Kind::FingerDown
                      : event.type == SDL_FINGERUP ? Kind::FingerUp
                                                   : Kind::FingerMove;
    // Touch positions are fractions of the window, hence fromTouch: y 0.25 on a drawable 800 high
    // becomes 600, measured from the bottom.
    engine::InputEvent made{kind, mapping.fromTouch(event.tfinger.x, event.tfinger.y)};
    // The id keeps simultaneous fingers apart.
    made.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
    return made;
}

}  // namespace

std::optional<engine::Key> InputPump::keyOf(const SDL_Keysym& key) {
    // Letters go by the layout's symbol, and the cast needs engine::Key to start with A to Z in
    // order from 0: SDLK_c gives 2.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<engine::Key>(key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (key.sym - SDLK_0));
    }
    // The remaining keys go by physical position, whatever the layout.
    switch (key.scancode) {
        case SDL_SCANCODE_SPACE:
            return engine::Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a device's Back key
            return engine::Key::Escape;
        case SDL_SCANCODE_LEFT:
            return engine::Key::Left;
        case SDL_SCANCODE_RIGHT:
            return engine::Key::Right;
        case SDL_SCANCODE_UP:
            return engine::Key::Up;
        case SDL_SCANCODE_DOWN:
            return engine::Key::Down;
        case SDL_SCANCODE_TAB:
            return engine::Key::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return engine::Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return engine::Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return engine::Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return engine::Key::Ctrl;
        default:
            return std::nullopt;
    }
}

std::optional<engine::InputEvent> InputPump::translate(const SDL_Event& event,
                                                       const PointerMapping& mapping) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mouse(event, mapping);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(event, mapping);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key yields a single KeyDown; the system's auto-repeat is dropped.
            if (event.key.repeat) return std::nullopt;
            const auto key = keyOf(event.key.keysym);
            if (!key) return std::nullopt;
            engine::InputEvent made{event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
            made.key = *key;
            return made;
        }
        case SDL_WINDOWEVENT:
            // Losing focus becomes a LetGo, which carries no key or position; other window events
            // are not input.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                return engine::InputEvent{Kind::LetGo};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace frontend
