#include "controllers/SwipeEvent.h"

#include <utility>

void SwipeEvent::subscribe(Listener listener) {
    dropDead();
    entries_.push_back({std::nullopt, std::move(listener)});
}

void SwipeEvent::subscribe(engine::ObjectRef owner, Listener listener) {
    dropDead();
    entries_.push_back({std::move(owner), std::move(listener)});
}

// Listeners that subscribe during the call wait for the next swipe; one whose
// owner goes during the call is not called after that.
void SwipeEvent::raise(SwipeData data) {
    dropDead();
    const std::vector<Entry> current = entries_;
    for (const Entry& entry : current) {
        if (entry.alive()) entry.listener(data);
    }
}

std::size_t SwipeEvent::listenerCount() {
    dropDead();
    return entries_.size();
}

void SwipeEvent::dropDead() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.alive(); });
}
