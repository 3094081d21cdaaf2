// A collision volume attached to a scene object. It is in the physics world
// while its object is active; the box and sphere kinds give its shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool isTrigger);
    ColliderId id() const { return id_; }
    // The world-space volume at the object's current pose.
    virtual CollisionShape worldShape() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Called when the object or an ancestor moved or changed layer.
    void poseChanged();
    void layerChanged();
    // Brings the physics world up to date with a pose change (runtime only).
    void syncShape();

protected:
    explicit Collider(bool isTrigger) : isTrigger_(isTrigger) {}
    // A copy is a new volume: it joins the world when its object is enabled.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
    void shapeChanged() { poseChanged(); }

private:
    bool isTrigger_;
    bool dirty_ = false;
    ColliderId id_ = noCollider;
};

}  // namespace engine
