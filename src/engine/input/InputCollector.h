// Turns the desktop's input events into the engine's input state, one frame at
// a time: the mouse (from its press to its release, never while it hovers) or
// the first finger drives the pointer, every finger fills
// the touch list (a mouse drag is one more touch there, so swipes work on a
// desktop), keys are held, and the axes "Horizontal", "Mouse X" and
// "Mouse Y" are worked out. A press and its release never fall into the same
// frame, and a press lands where it was made: such events wait a frame.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchTracker.h"

namespace engine {

class InputCollector {
public:
    // "Mouse X" and "Mouse Y" per pixel of pointer travel in a frame.
    static constexpr float mouseAxisPerPixel = 0.1f;

    void push(const InputEvent& event) { queue_.push_back(event); }
    // Applies the events of the next frame to `input`.
    void applyFrame(engine::Input& input);
    std::size_t pending() const { return queue_.size(); }

private:
    enum class Edge { None, Down, Up };
    enum class Source { None, Mouse, Finger };

    bool belongsToNextFrame(const InputEvent& event) const;
    void apply(const InputEvent& event, engine::Input& input);
    void pointer(const InputEvent& event, engine::Input& input);
    void finger(const InputEvent& event, engine::Input& input);
    void key(const InputEvent& event, engine::Input& input);
    void letGo(engine::Input& input);
    void press(engine::Input& input, Source source, glm::vec2 position);
    void release(engine::Input& input, glm::vec2 position);
    bool isPointerFinger(std::int64_t finger) const {
        return source_ == Source::Finger && pointerFinger_ == finger;
    }

    std::deque<InputEvent> queue_;
    TouchTracker touches_;
    Source source_ = Source::None;
    std::int64_t pointerFinger_ = 0;
    std::optional<glm::vec2> lastMouse_;
    glm::vec2 motion_{0.0f};
    Edge edge_ = Edge::None;
    std::set<engine::Key> wentDown_;
    std::set<engine::Key> wentUp_;
};

}  // namespace engine
