// Ray casts answered again from memory while the collision world has not
// changed: a board at rest casts the same probe and pointer rays every frame,
// and only a collider that moved (or came, went, or was switched) makes them
// worth casting again. The answers are exactly those of the world.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class RayCastMemo {
public:
    std::optional<RayHit> rayCast(const PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance, std::uint32_t layerMask);

private:
    // A query as its exact bits, so that equal keys mean the same cast.
    struct Key {
        std::array<std::uint32_t, 8> words{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        std::uint64_t version = 0;
        bool used = false;
        Key key;
        std::optional<RayHit> hit;
    };
    static constexpr std::size_t entryCount = 256;
    // A query may sit in any of this many entries from its own index, so
    // that two queries of one frame that share an index do not evict each
    // other every frame.
    static constexpr std::size_t ways = 4;

    static Key keyOf(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                     std::uint32_t layerMask);
    static std::size_t indexOf(const Key& key);

    std::array<Entry, entryCount> entries_{};
    std::size_t nextEvicted_ = 0;
};

}  // namespace engine
