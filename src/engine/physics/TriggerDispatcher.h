// Runs the physics step and hands its trigger contacts to the components of
// both objects as enter, stay and exit calls; a collider leaving the world
// sends the exit to its partners at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;

class TriggerDispatcher {
public:
    explicit TriggerDispatcher(PhysicsWorld& physics) : physics_(physics) {}

    void step();
    // Before `collider` leaves the world: its partners hear the exit now,
    // and the world's own exit for the pair is dropped at the next step.
    void colliderLeaving(Collider& collider);

private:
    void dispatch(const Contact& contact);

    PhysicsWorld& physics_;
    std::vector<Contact> contacts_;
    // The world's removal count when this step's contacts were handed out.
    std::uint64_t removalsBefore_ = 0;
};

}  // namespace engine
