// Keeps the fingers on the screen between frames and hands each frame its
// touches with phases: began, moved, stationary, ended or canceled. Finger
// ids are small numbers, the lowest free one for each new finger.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {

class TouchTracker {
public:
    void down(std::int64_t finger, glm::vec2 position);
    void move(std::int64_t finger, glm::vec2 position);
    void up(std::int64_t finger, glm::vec2 position);
    void cancelAll();

    // Whether the finger began or ended in the frame being gathered.
    bool beganThisFrame(std::int64_t finger) const;
    bool endedThisFrame(std::int64_t finger) const;
    // The engine id of a finger on the screen.
    std::optional<int> idOf(std::int64_t finger) const;

    // The frame's touches; then lifted fingers are forgotten and the rest
    // count as stationary until they move.
    std::vector<engine::Touch> takeFrame();

private:
    struct Finger {
        std::int64_t device = 0;
        engine::Touch touch;
    };

    Finger* find(std::int64_t finger);
    const Finger* find(std::int64_t finger) const;
    int freeId() const;

    std::vector<Finger> fingers_;
};

}  // namespace engine
