// A hash set of packed positions that numbers them in the order they were added.
// A slot holds 32 bits of the position's hash beside its index, so a probe reads
// one run of slots and looks at a stored position only when the bits agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "levels/SearchSpace.h"

namespace levels {

class StateTable {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // Only the first `stride` words of a state are kept (one per snake).
    explicit StateTable(int stride);

    std::uint64_t hashOf(const State& state) const;
    // Asks the memory for the slots `hash` probes first; insert() comes later.
    void prefetch(std::uint64_t hash) const;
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

    bool equalAt(std::uint32_t index, const State& state) const;
    void grow();

    int stride;
    std::size_t count = 0;
    std::size_t mask;
    std::vector<std::uint64_t> words;
    std::vector<Slot> slots;
};

}  // namespace levels
