/*
 * Maps key names to keys and keeps the held state from which a frame's press and release edges are
 * read. Setters run before a frame and endFrame after it; a release that comes in the same
 * interval as its press is only noted, and endFrame carries it out.
 */
#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> keyFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Relies on A to Z being the first enumerators in alphabetical order: "C" gives 2, Key::C.
        return static_cast<Key>(name[0] - 'A');
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
    }
    static constexpr std::array<std::pair<std::string_view, Key>, 11> named{{
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Tab", Key::Tab},
        {"Enter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Shift", Key::Shift},
        {"Ctrl", Key::Ctrl},
    }};
    for (const auto& [keyName, key] : named) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

void Input::setPointerHeld(bool held) {
    // True only for a press the last endFrame has not yet seen; a new press before the frame
    // clears it.
    releaseAfterFrame_ = !held && held_ && !wasHeld_;
    if (!releaseAfterFrame_) held_ = held;
}

// A key that went down since the last frame stays down through the next one.
void Input::setKeyHeld(Key key, bool held) {
    if (held) {
        keys_.insert(key);
        releasedAfterFrame_.erase(key);
    } else if (keyPressedThisFrame(key)) {
        releasedAfterFrame_.insert(key);
    } else {
        keys_.erase(key);
    }
}

float Input::axis(std::string_view name) const {
    const auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

void Input::endFrame() {
    // Copied before the deferred release, so the next frame sees held_ false, wasHeld_ true: a
    // release edge.
    wasHeld_ = held_;
    if (releaseAfterFrame_) held_ = false;
    releaseAfterFrame_ = false;
    lastPointer_ = pointer_;
    for (const Key key : releasedAfterFrame_) keys_.erase(key);
    releasedAfterFrame_.clear();
    // Copied after the deferred releases, so a tapped key pressed again next frame counts as newly
    // pressed.
    previousKeys_ = keys_;
    touches_.clear();
}

}  // namespace engine
