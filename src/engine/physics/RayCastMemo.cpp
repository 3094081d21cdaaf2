/*
 * Answers a repeated ray cast from a small table as long as the world's version stands still. The
 * query's bits pick a starting entry, and a few neighbours are searched for the same key at the
 * current version. Otherwise the world is asked and its answer stored, misses included.
 */
#include "engine/physics/RayCastMemo.h"

#include <cstring>

namespace engine {

RayCastMemo::Key RayCastMemo::keyOf(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask) {
    const std::array<float, 7> numbers{origin.x,    origin.y,    origin.z,   direction.x,
                                       direction.y, direction.z, maxDistance};
    Key key;
    std::memcpy(key.words.data(), numbers.data(), sizeof numbers);
    key.words[7] = layerMask;
    return key;
}

std::size_t RayCastMemo::indexOf(const Key& key) {
    std::uint64_t mixed = 0;
    // Multiplying carries each word's bits upwards, so the index is taken from the top eight bits,
    // 0 to 255.
    for (const std::uint32_t word : key.words) mixed = (mixed ^ word) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 56) % entryCount;
}

std::optional<RayHit> RayCastMemo::rayCast(const PhysicsWorld& world, glm::vec3 origin,
                                           glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
    const Key key = keyOf(origin, direction, maxDistance, layerMask);
    const std::uint64_t version = world.version();
    const std::size_t first = indexOf(key);
    Entry* free = nullptr;
    for (std::size_t way = 0; way < ways; ++way) {
        // The search wraps round the table: a start of 254 covers 254, 255, 0 and 1.
        Entry& entry = entries_[(first + way) % entryCount];
        const bool current = entry.used && entry.version == version;
        if (current && entry.key == key) return entry.hit;
        if (!current && !free) free = &entry;
    }
    // Entries of an older version are reused first; if all four are current, a shared counter
    // takes turns among them.
    Entry& entry = free ? *free : entries_[(first + nextEvicted_++ % ways) % entryCount];
    entry.used = true;
    entry.version = version;
    entry.key = key;
    entry.hit = world.rayCast(origin, direction, maxDistance, layerMask);
    return entry.hit;
}

}  // namespace engine
