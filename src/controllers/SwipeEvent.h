// A class-wide list of swipe listeners that outlives scenes. A listener may be
// tied to a scene object: once that object is destroyed the listener is never
// called again and drops out of the list, so scene loads do not grow it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "controllers/SwipeData.h"
#include "engine/core/ObjectRef.h"

class SwipeEvent {
public:
    using Listener = std::function<void(SwipeData)>;

    // A listener that lives as long as the list.
    void subscribe(Listener listener);
    // A listener that lives as long as `owner`.
    void subscribe(engine::ObjectRef owner, Listener listener);
    // Calls the live listeners in the order they subscribed.
    void raise(SwipeData data);
    std::size_t listenerCount();

private:
    struct Entry {
        std::optional<engine::ObjectRef> owner;
        Listener listener;
        bool alive() const { return !owner || owner->get() != nullptr; }
    };
    void dropDead();

    std::vector<Entry> entries_;
};
