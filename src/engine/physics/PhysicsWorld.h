// The collision world: box and sphere volumes on 32 layers, nearest-hit ray
// casts against a layer mask, and trigger contacts computed once per step.
// It knows nothing of scene objects: colliders are numbered handles, each with
// an opaque user value that hits and contacts hand back.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderId.h"

namespace engine {

inline constexpr float unbounded = std::numeric_limits<float>::infinity();

// A volume in world space. A box is centre, rotation and half extents; a
// sphere is centre and radius (rotation unused).
struct CollisionShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;

    static CollisionShape box(glm::vec3 center, glm::vec3 halfExtents,
                              glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static CollisionShape sphere(glm::vec3 center, float radius);
};

struct RayHit {
    ColliderId collider = noCollider;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    void* user = nullptr;
};

enum class ContactPhase { Enter, Stay, Exit };

// One trigger contact event of a step: `a` < `b` as handles. The user values
// are null for a collider removed since the last step (its Exit).
struct Contact {
    ColliderId a = noCollider;
    ColliderId b = noCollider;
    ContactPhase phase = ContactPhase::Enter;
    void* userA = nullptr;
    void* userB = nullptr;
    // Where the world keeps `a` and `b`, for contains(id, slot).
    std::uint32_t slotA = 0;
    std::uint32_t slotB = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // layer is 0..31. Handles are never reused while the world lives. `user`
    // comes back with every hit and contact of this collider.
    ColliderId add(const CollisionShape& shape, int layer, bool isTrigger, void* user = nullptr);
    void remove(ColliderId id);
    void setShape(ColliderId id, const CollisionShape& shape);
    void setLayer(ColliderId id, int layer);
    void setTrigger(ColliderId id, bool isTrigger);
    // A disabled collider is neither hit by rays nor in contact with anything.
    void setEnabled(ColliderId id, bool enabled);
    bool contains(ColliderId id) const;
    // The same for a collider of a contact, found by its slot without a lookup.
    bool contains(ColliderId id, std::uint32_t slot) const;
    // Goes up with every change that can alter what a ray cast answers (a
    // collider added, removed, moved, reshaped, switched on or off, or put on
    // another layer or trigger setting), so that answers can be kept until then.
    std::uint64_t version() const;
    // Goes up with every collider removed: while it stays, every collider of
    // a contact handed out since is still in the world.
    std::uint64_t removals() const;
    // The user values of the colliders still in the world that were in
    // contact with `id` at the last step.
    std::vector<void*> partnersOf(ColliderId id) const;

    // Nearest enabled collider on a layer of `layerMask` along the ray within
    // maxDistance (`unbounded` for none). A collider whose volume contains the
    // origin is never reported. `direction` need not be normalised; distance is
    // measured in world units along the normalised direction. An origin on a
    // surface (within 1e-6) never reports that collider either; equal
    // distances go to the lower handle.
    std::optional<RayHit> rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask) const;

    // Recomputes the overlapping pairs in which at least one collider is a
    // trigger and appends this step's events, ordered by (a, b): a new pair
    // gives Enter then Stay; a pair that goes on gives Stay on every step; a
    // pair that ended, or one of whose colliders was disabled or removed since
    // the last step, gives Exit. Volumes that only touch do not overlap: they
    // must interpenetrate deeper than 1e-5. Layers do not matter here.
    void step(std::vector<Contact>& events);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
