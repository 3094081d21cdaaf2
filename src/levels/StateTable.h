// A hash set of packed positions that numbers them in the order they were added;
// open addressing over 32-bit indices keeps it compact for millions of states.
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

    // The index of `state`, and whether it was added just now.
    std::pair<std::uint32_t, bool> insert(const State& state);
    State at(std::uint32_t index) const;
    std::size_t size() const { return count; }

private:
    std::uint64_t hashOf(const std::uint64_t* words) const;
    bool equalAt(std::uint32_t index, const State& state) const;
    void grow();
    void place(std::uint32_t index);

    int stride;
    std::size_t count = 0;
    std::vector<std::uint64_t> words;
    std::vector<std::uint32_t> slots;
};

}  // namespace levels
