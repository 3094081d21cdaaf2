// The input state of the current frame, written by the front end or by an
// input script before the frame runs: pointer, touches, keys and axes. A key
// or the button pressed and released before the same frame is held in that
// frame and let go after it, so a tap between two frames is never lost.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Enter,
    Backspace,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Shift,
    Ctrl
};
inline constexpr Key lastKey = Key::Ctrl;

// "A".."Z", "0".."9", "Space", "Escape", "Left", "Right", "Up", "Down", "Tab",
// "Enter", "Backspace", "Shift", "Ctrl".
std::optional<Key> keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

class Input {
public:
    // Pointer position in screen pixels, x to the right, y upward.
    glm::vec2 pointerPosition() const { return pointer_; }
    void setPointerPosition(glm::vec2 position) { pointer_ = position; }
    bool pointerHeld() const { return held_; }
    void setPointerHeld(bool held);
    // Edges of the current frame, worked out by the runtime at frame start.
    bool pointerPressedThisFrame() const { return held_ && !wasHeld_; }
    bool pointerReleasedThisFrame() const { return !held_ && wasHeld_; }
    // The pointer stands elsewhere than at the end of the last frame.
    bool pointerMovedThisFrame() const { return pointer_ != lastPointer_; }

    const std::vector<Touch>& touches() const { return touches_; }
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    bool keyHeld(Key key) const { return keys_.count(key) != 0; }
    void setKeyHeld(Key key, bool held);
    // Held now and not at the end of the previous frame (a key tapped in it
    // was let go at its end).
    bool keyPressedThisFrame(Key key) const {
        return keyHeld(key) && previousKeys_.count(key) == 0;
    }

    // Named axes ("Horizontal", "Mouse X", "Mouse Y"); unknown names read 0.
    float axis(std::string_view name) const;
    void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }

    // Called by the runtime after a frame: remembers the button and the
    // pointer position, lets go of what was tapped within the frame and drops
    // the frame's touch samples.
    void endFrame();

private:
    glm::vec2 pointer_{0.0f};
    glm::vec2 lastPointer_{0.0f};
    bool held_ = false;
    bool wasHeld_ = false;
    bool releaseAfterFrame_ = false;
    std::vector<Touch> touches_;
    std::set<Key> keys_;
    std::set<Key> previousKeys_;
    std::set<Key> releasedAfterFrame_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
