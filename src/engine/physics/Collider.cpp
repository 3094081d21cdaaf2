/*
 * Ties the collider's life to its entry in the physics world: the first enable registers it,
 * disabling keeps the id, and destroying gives it up.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Collider::setTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    if (id_ != noCollider) runtime().physics().setTrigger(id_, isTrigger);
}

void Collider::onEnable() {
    if (id_ == noCollider) {
        id_ = runtime().registerCollider(*this);
    } else {
        // The shape goes first, so the collider is not enabled at an old pose.
        syncShape();
        runtime().physics().setEnabled(id_, true);
    }
}

void Collider::onDisable() {
    if (id_ != noCollider) runtime().physics().setEnabled(id_, false);
}

void Collider::onDestroy() {
    if (id_ != noCollider) runtime().unregisterCollider(*this);
    id_ = noCollider;
}

void Collider::poseChanged() {
    // Only the first move is reported until syncShape() clears the mark.
    if (id_ == noCollider || dirty_) return;
    dirty_ = true;
    runtime().colliderMoved(*this);
}

void Collider::layerChanged() {
    if (id_ != noCollider) runtime().physics().setLayer(id_, object().layer());
}

void Collider::syncShape() {
    dirty_ = false;
    if (id_ != noCollider) runtime().physics().setShape(id_, worldShape());
}

}  // namespace engine
