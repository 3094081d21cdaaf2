/*
 * Gathers finger changes in one list between takeFrame calls. A lifted finger stays in the list so
 * that the frame can report it, but find() no longer sees it, and further moves or lifts for it
 * are ignored. takeFrame copies the list out, drops the lifted fingers and marks the others
 * stationary.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

namespace {
bool lifted(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}
}  // namespace

TouchTracker::Finger* TouchTracker::find(std::int64_t finger) {
    for (Finger& known : fingers_) {
        if (known.device == finger && !lifted(known.touch.phase)) return &known;
    }
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::find(std::int64_t finger) const {
    return const_cast<TouchTracker*>(this)->find(finger);
}

// Lifted fingers not yet taken still hold their ids, so no two touches of one frame share an id.
// With 0 and 2 in use, the new finger gets 1.
int TouchTracker::freeId() const {
    for (int id = 0;; ++id) {
        const bool taken =
            std::any_of(fingers_.begin(), fingers_.end(),
                        [id](const Finger& finger) { return finger.touch.fingerId == id; });
        if (!taken) return id;
    }
}

void TouchTracker::down(std::int64_t finger, glm::vec2 position) {
    if (Finger* known = find(finger)) {
        known->touch.position = position;
        return;
    }
    fingers_.push_back(
        Finger{finger, engine::Touch{freeId(), engine::TouchPhase::Began, position}});
}

void TouchTracker::move(std::int64_t finger, glm::vec2 position) {
    Finger* known = find(finger);
    if (!known) return;
    known->touch.position = position;
    // Began outlasts a move, so the frame still reports the start of the touch.
    if (known->touch.phase != engine::TouchPhase::Began)
        known->touch.phase = engine::TouchPhase::Moved;
}

void TouchTracker::up(std::int64_t finger, glm::vec2 position) {
    Finger* known = find(finger);
    if (!known) return;
    known->touch.position = position;
    // This replaces Began too, which would hide the start of a touch lifted in its first frame;
    // InputCollector holds such a lift back by asking beganThisFrame.
    known->touch.phase = engine::TouchPhase::Ended;
}

void TouchTracker::cancelAll() {
    for (Finger& finger : fingers_) {
        if (!lifted(finger.touch.phase)) finger.touch.phase = engine::TouchPhase::Canceled;
    }
}

bool TouchTracker::beganThisFrame(std::int64_t finger) const {
    const Finger* known = find(finger);
    return known && known->touch.phase == engine::TouchPhase::Began;
}

bool TouchTracker::endedThisFrame(std::int64_t finger) const {
    // Searches the list itself, because find() skips lifted fingers.
    return std::any_of(fingers_.begin(), fingers_.end(), [finger](const Finger& known) {
        return known.device == finger && lifted(known.touch.phase);
    });
}

std::optional<int> TouchTracker::idOf(std::int64_t finger) const {
    const Finger* known = find(finger);
    if (!known) return std::nullopt;
    return known->touch.fingerId;
}

std::vector<engine::Touch> TouchTracker::takeFrame() {
    std::vector<engine::Touch> frame;
    frame.reserve(fingers_.size());
    // Copied before the erase and the phase reset, which would lose what happened this frame.
    for (const Finger& finger : fingers_) frame.push_back(finger.touch);
    std::erase_if(fingers_, [](const Finger& finger) { return lifted(finger.touch.phase); });
    for (Finger& finger : fingers_) finger.touch.phase = engine::TouchPhase::Stationary;
    return frame;
}

}  // namespace engine
