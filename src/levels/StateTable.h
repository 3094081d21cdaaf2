// A hash set of packed positions that numbers them in the order they were added.
// A position is kept as its words' used bits end to end (a key of a word or
// two for most levels), in order of its index. A slot holds 32 bits of the
// key's hash beside the index, so a probe reads one run of slots in one cache
// line and looks at a stored key only when the bits agree; the slot a position
// starts from is the top of those bits, so growing the table moves slots in
// order and reads no key again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "levels/PageAllocator.h"
#include "levels/SearchSpace.h"
#include "levels/ZeroedBlock.h"

namespace levels {

class StateTable {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // A position's packed words and their hash, worked out once for both
    // prefetch() and insert().
    struct Key {
        std::array<std::uint64_t, Level::maxSnakes> words{};
        std::uint64_t hash = 0;
    };

    // Only the first `stride` words of a state are kept (one per snake).
    explicit StateTable(int stride);
    // As many words as `wordBits` has, word i below 2 to the power wordBits[i].
    explicit StateTable(const std::vector<int>& wordBits);

    // Room for `states` positions in order of their index, taken from the
    // memory as they come: they are then never copied as the table grows.
    void reserve(std::size_t states);
    Key keyOf(const State& state) const;
    // Asks the memory for the slots `key` probes first; insert() comes later.
    void prefetch(const Key& key) const;
    // The index the slots name first for `key`, its stored key asked for from
    // the memory; none when no slot agrees.
    std::uint32_t candidate(const Key& key) const;
    // Asks the memory for the position numbered `index`; at() comes later.
    void prefetchAt(std::uint32_t index) const;
    // The index of `state`, and whether it was added just now.
    std::pair<std::uint32_t, bool> insert(const State& state);
    std::pair<std::uint32_t, bool> insert(const Key& key);
    State at(std::uint32_t index) const;
    std::size_t size() const { return count; }

private:
    // The high half is the hash's own high half, the low half one more than
    // the index: an empty slot is all zero, as the memory comes.
    using Slot = std::uint64_t;

    std::uint64_t hashOf(const std::uint64_t* words) const;
    const std::uint64_t* keyAt(std::uint32_t index) const;
    bool holds(std::uint32_t index, const Key& key) const;
    std::size_t firstSlot(std::uint64_t hash) const;
    std::size_t slotCount() const { return std::size_t{1} << slotBits; }
    Slot* slotData() const { return static_cast<Slot*>(slots.data()); }
    void grow();

    std::vector<int> bits;
    int keyWords = 1;
    std::size_t count = 0;
    int slotBits;
    // The keys in order of their index.
    std::vector<std::uint64_t, PageAllocator<std::uint64_t>> keys;
    ZeroedBlock slots;
};

// The search works out a key for every step it looks at: these are inline.

// The words' used bits one after the other, a word's bits split over two key
// words where they cross a boundary.
inline StateTable::Key StateTable::keyOf(const State& state) const {
    Key key;
    int at = 0;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const std::uint64_t word = state[i];
        const int offset = at & 63;
        const auto first = static_cast<std::size_t>(at >> 6);
        key.words[first] |= word << offset;
        if (offset + bits[i] > 64) key.words[first + 1] |= word >> (64 - offset);
        at += bits[i];
    }
    key.hash = hashOf(key.words.data());
    return key;
}

inline std::uint64_t StateTable::hashOf(const std::uint64_t* words) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < keyWords; ++i) {
        hash = (hash ^ words[i]) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBull;
    return hash ^ (hash >> 29);
}

inline std::size_t StateTable::firstSlot(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> (64 - slotBits));
}

inline void StateTable::prefetch(const Key& key) const {
    __builtin_prefetch(slotData() + firstSlot(key.hash));
}

}  // namespace levels
