// A hash set of packed positions that numbers them in the order they were added.
// A slot holds 32 bits of the position's hash beside its index, so a probe reads
// one run of slots and looks at a stored position only when the bits agree; the
// slot a position starts from is the top of those bits, so growing the table
// moves slots without reading a stored position again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "levels/PageAllocator.h"
#include "levels/SearchSpace.h"

namespace levels {

class StateTable {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // Only the first `stride` words of a state are kept (one per snake).
    explicit StateTable(int stride);

    // Room for `states` positions, taken from the memory as they come: the
    // stored positions are then never copied as the table grows.
    void reserve(std::size_t states);
    std::uint64_t hashOf(const State& state) const;
    // Asks the memory for the slots `hash` probes first; insert() comes later.
    void prefetch(std::uint64_t hash) const;
    // The index the slots name first for `hash`, its stored position asked for
    // from the memory; none when no slot agrees.
    std::uint32_t candidate(std::uint64_t hash) const;
    // The index of `state`, and whether it was added just now.
    std::pair<std::uint32_t, bool> insert(const State& state);
    std::pair<std::uint32_t, bool> insert(const State& state, std::uint64_t hash);
    State at(std::uint32_t index) const;
    const std::uint64_t* wordsAt(std::uint32_t index) const;
    std::size_t size() const { return count; }

private:
    // The high half is the hash's own high half, the low half the index.
    using Slot = std::uint64_t;
    static constexpr Slot empty = ~Slot{0};

    std::size_t firstSlot(std::uint64_t hash) const;
    bool equalAt(std::uint32_t index, const State& state) const;
    void grow();

    int stride;
    std::size_t count = 0;
    int slotBits;
    std::vector<std::uint64_t, PageAllocator<std::uint64_t>> words;
    std::vector<Slot, PageAllocator<Slot>> slots;
};

}  // namespace levels
