#include "engine/physics/TriggerDispatcher.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

void send(Collider& self, Collider& other, ContactPhase phase) {
    SceneObject& object = self.object();
    if (object.isDestroyed() || !object.activeInHierarchy()) return;
    switch (phase) {
        case ContactPhase::Enter:
            object.forEachActiveComponent(
                ComponentRegistry::TriggerEnter,
                [&](Component& component) { component.onTriggerEnter(other); });
            break;
        case ContactPhase::Stay:
            object.forEachActiveComponent(
                ComponentRegistry::TriggerStay,
                [&](Component& component) { component.onTriggerStay(other); });
            break;
        case ContactPhase::Exit:
            object.forEachActiveComponent(
                ComponentRegistry::TriggerExit,
                [&](Component& component) { component.onTriggerExit(other); });
            break;
    }
}

}  // namespace

void TriggerDispatcher::step() {
    contacts_.clear();
    physics_.step(contacts_);
    removalsBefore_ = physics_.removals();
    for (const Contact& contact : contacts_) dispatch(contact);
}

// A contact whose collider has left the world, before the step (null user
// value) or during an earlier call of this step, was ended when it left.
void TriggerDispatcher::dispatch(const Contact& contact) {
    const auto inWorld = [&] {
        return physics_.removals() == removalsBefore_ ||
               (physics_.contains(contact.a, contact.slotA) &&
                physics_.contains(contact.b, contact.slotB));
    };
    auto* a = static_cast<Collider*>(contact.userA);
    auto* b = static_cast<Collider*>(contact.userB);
    if (!a || !b || !inWorld()) return;
    send(*a, *b, contact.phase);
    // The first call may have destroyed either side.
    if (inWorld()) send(*b, *a, contact.phase);
}

void TriggerDispatcher::colliderLeaving(Collider& collider) {
    // An exit call may remove other partners; the world then hands back
    // only those still in it.
    for (void* partner : physics_.partnersOf(collider.id())) {
        auto* other = static_cast<Collider*>(partner);
        if (!physics_.contains(other->id())) continue;
        if (other->isActiveAndEnabled()) send(*other, collider, ContactPhase::Exit);
    }
}

}  // namespace engine
