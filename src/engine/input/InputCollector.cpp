/*
 * Drains a queue of input events into the engine's input state, one frame's worth per applyFrame
 * call. The event at the front is tested against what the frame has already seen (edge_, the two
 * key sets, the phases in touches_) and is either applied or left in place, which ends the frame.
 * Applied events go to a handler for their kind, which updates that same record. Touches and axes
 * are written last, once the queue has stopped.
 */
#include "engine/input/InputCollector.h"

#include <limits>

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// The device number of the mouse among the fingers: no touch screen's.
constexpr std::int64_t mouseFinger = std::numeric_limits<std::int64_t>::min();

// Booleans become 0 or 1, so opposite keys held together cancel out and two keys of one side count
// once: A with Left gives -1, and adding D gives 0.
float heldAxis(const engine::Input& input, engine::Key negativeA, engine::Key negativeB,
               engine::Key positiveA, engine::Key positiveB) {
    const bool negative = input.keyHeld(negativeA) || input.keyHeld(negativeB);
    const bool positive = input.keyHeld(positiveA) || input.keyHeld(positiveB);
    return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace

void InputCollector::applyFrame(engine::Input& input) {
    edge_ = Edge::None;
    wentDown_.clear();
    wentUp_.clear();
    motion_ = glm::vec2(0.0f);
    // Stopping at the first event that must wait keeps the later ones behind it, in order. The
    // first event of a frame never waits, as the marks are cleared above and takeFrame left no
    // began or lifted finger, so a non-empty queue shrinks on each call.
    while (!queue_.empty() && !belongsToNextFrame(queue_.front())) {
        apply(queue_.front(), input);
        queue_.pop_front();
    }
    input.setTouches(touches_.takeFrame());
    input.setAxis("Mouse X", motion_.x * mouseAxisPerPixel);
    input.setAxis("Mouse Y", motion_.y * mouseAxisPerPixel);
    input.setAxis("Horizontal", heldAxis(input, engine::Key::A, engine::Key::Left, engine::Key::D,
                                         engine::Key::Right));
}

bool InputCollector::belongsToNextFrame(const InputEvent& event) const {
    switch (event.kind) {
        case Kind::PointerDown:
            return edge_ == Edge::Up;
        case Kind::PointerUp:
            return edge_ == Edge::Down && source_ == Source::Mouse;
        case Kind::PointerMove:
            return edge_ == Edge::Down && source_ == Source::Mouse;
        case Kind::FingerDown:
            // A lifted finger's record stays until takeFrame, so the same device id can't begin
            // again before that. After a release this frame, a new finger would also press the
            // free pointer, so it waits too.
            return touches_.endedThisFrame(event.finger) ||
                   (edge_ == Edge::Up && source_ == Source::None);
        case Kind::FingerMove:
            return touches_.beganThisFrame(event.finger);
        case Kind::FingerUp:
            return touches_.beganThisFrame(event.finger);
        case Kind::KeyDown:
            return wentUp_.count(event.key) != 0;
        case Kind::KeyUp:
            return wentDown_.count(event.key) != 0;
        case Kind::LetGo:
            return edge_ == Edge::Down;
    }
    return false;
}

void InputCollector::apply(const InputEvent& event, engine::Input& input) {
    switch (event.kind) {
        case Kind::PointerDown:
        case Kind::PointerUp:
        case Kind::PointerMove:
            pointer(event, input);
            break;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            finger(event, input);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            key(event, input);
            break;
        case Kind::LetGo:
            letGo(input);
            break;
    }
}

void InputCollector::press(engine::Input& input, Source source, glm::vec2 position) {
    source_ = source;
    edge_ = Edge::Down;
    input.setPointerPosition(position);
    input.setPointerHeld(true);
}

void InputCollector::release(engine::Input& input, glm::vec2 position) {
    source_ = Source::None;
    edge_ = Edge::Up;
    input.setPointerPosition(position);
    input.setPointerHeld(false);
}

void InputCollector::pointer(const InputEvent& event, engine::Input& input) {
    // Travel counts even with no button held or while a finger drives the pointer; the first mouse
    // event has nothing to compare with and adds none. Going from x 100 to 130 adds 30, which
    // makes "Mouse X" 3.
    if (lastMouse_) motion_ += event.position - *lastMouse_;
    lastMouse_ = event.position;
    if (source_ == Source::Finger) return;
    if (event.kind == Kind::PointerDown && source_ == Source::None) {
        touches_.down(mouseFinger, event.position);
        press(input, Source::Mouse, event.position);
    } else if (event.kind == Kind::PointerUp && source_ == Source::Mouse) {
        touches_.up(mouseFinger, event.position);
        release(input, event.position);
    } else if (source_ == Source::Mouse) {
        // A mouse moves the pointer only while its button is held, as a
        // finger does: a hovering mouse leaves the pointer where it let go.
        touches_.move(mouseFinger, event.position);
        input.setPointerPosition(event.position);
    }
}

// The first finger down while the pointer is free drives the pointer until it lifts.
void InputCollector::finger(const InputEvent& event, engine::Input& input) {
    if (event.kind == Kind::FingerDown) {
        touches_.down(event.finger, event.position);
        if (source_ == Source::None) {
            pointerFinger_ = event.finger;
            press(input, Source::Finger, event.position);
        }
        return;
    }
    const bool drives = isPointerFinger(event.finger);
    if (event.kind == Kind::FingerMove) {
        touches_.move(event.finger, event.position);
        if (drives) input.setPointerPosition(event.position);
        return;
    }
    touches_.up(event.finger, event.position);
    if (drives) release(input, event.position);
}

void InputCollector::key(const InputEvent& event, engine::Input& input) {
    const bool down = event.kind == Kind::KeyDown;
    // A repeated key down changes nothing and leaves no mark, so only real changes hold back the
    // opposite event.
    if (input.keyHeld(event.key) == down) return;
    input.setKeyHeld(event.key, down);
    (down ? wentDown_ : wentUp_).insert(event.key);
}

void InputCollector::letGo(engine::Input& input) {
    touches_.cancelAll();
    // The pointer lets go where it stands. The button or finger up that may follow finds nothing
    // held and is ignored, unless a new press came between.
    if (source_ != Source::None) release(input, input.pointerPosition());
    for (int key = 0; key <= static_cast<int>(engine::lastKey); ++key) {
        input.setKeyHeld(static_cast<engine::Key>(key), false);
    }
}

}  // namespace engine
