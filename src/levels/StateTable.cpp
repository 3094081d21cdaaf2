/*
 * Stores each state once in words, in order of arrival, and finds it again through slots, which
 * holds only indices. A lookup hashes the state and probes forward to a match or a free slot.
 * Growth rebuilds slots alone, so an index once given out stays valid.
 */
#include "levels/StateTable.h"

#include <algorithm>
#include <cstddef>

namespace levels {

// The slot count starts at a power of two and only doubles, because masking with size - 1 stands
// in for a modulo.
StateTable::StateTable(int stride) : stride(std::max(stride, 1)), slots(1024, none) {}

std::uint64_t StateTable::hashOf(const std::uint64_t* state) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < stride; ++i) {
        hash = (hash ^ state[i]) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBull;
    return hash ^ (hash >> 29);
}

bool StateTable::equalAt(std::uint32_t index, const State& state) const {
    return std::equal(state.begin(), state.begin() + stride,
                      words.begin() + static_cast<std::ptrdiff_t>(index) * stride);
}

std::pair<std::uint32_t, bool> StateTable::insert(const State& state) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hashOf(state.data()) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t index = slots[slot];
        if (index == none) break;
        if (equalAt(index, state)) return {index, false};
    }
    const auto index = static_cast<std::uint32_t>(count++);
    words.insert(words.end(), state.begin(), state.begin() + stride);
    // The words are appended first because place and grow hash from them. State 513 makes 1026 >
    // 1024, so grow doubles the table and places the new index along with the old ones.
    if (count * 2 > slots.size()) {
        grow();
    } else {
        place(index);
    }
    return {index, true};
}

State StateTable::at(std::uint32_t index) const {
    State state{};
    std::copy_n(words.begin() + static_cast<std::ptrdiff_t>(index) * stride, stride, state.begin());
    return state;
}

void StateTable::place(std::uint32_t index) {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = hashOf(words.data() + static_cast<std::ptrdiff_t>(index) * stride) & mask;
    while (slots[slot] != none) slot = (slot + 1) & mask;
    slots[slot] = index;
}

void StateTable::grow() {
    slots.assign(slots.size() * 2, none);
    for (std::uint32_t index = 0; index < count; ++index) place(index);
}

}  // namespace levels
