#include "levels/StateTable.h"

#include <algorithm>
#include <cstddef>

namespace levels {

namespace {

constexpr std::size_t firstSlots = 1024;

std::uint64_t tagOf(std::uint64_t hash) {
    return hash & 0xFFFFFFFF00000000ull;
}

}  // namespace

StateTable::StateTable(int stride)
    : stride(std::max(stride, 1)), mask(firstSlots - 1), slots(firstSlots, empty) {}

std::uint64_t StateTable::hashOf(const State& state) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < stride; ++i) {
        hash = (hash ^ state[i]) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBull;
    return hash ^ (hash >> 29);
}

void StateTable::prefetch(std::uint64_t hash) const {
    __builtin_prefetch(slots.data() + (hash & mask));
}

bool StateTable::equalAt(std::uint32_t index, const State& state) const {
    return std::equal(state.begin(), state.begin() + stride, wordsAt(index));
}

const std::uint64_t* StateTable::wordsAt(std::uint32_t index) const {
    return words.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(stride);
}

std::pair<std::uint32_t, bool> StateTable::insert(const State& state) {
    return insert(state, hashOf(state));
}

std::pair<std::uint32_t, bool> StateTable::insert(const State& state, std::uint64_t hash) {
    const std::uint64_t tag = tagOf(hash);
    std::size_t slot = hash & mask;
    for (;; slot = (slot + 1) & mask) {
        const Slot held = slots[slot];
        if (held == empty) break;
        const auto index = static_cast<std::uint32_t>(held);
        if (tagOf(held) == tag && equalAt(index, state)) return {index, false};
    }
    const auto index = static_cast<std::uint32_t>(count++);
    words.insert(words.end(), state.begin(), state.begin() + stride);
    slots[slot] = tag | index;
    if (count * 2 > slots.size()) grow();
    return {index, true};
}

State StateTable::at(std::uint32_t index) const {
    State state{};
    std::copy_n(wordsAt(index), stride, state.begin());
    return state;
}

// Twice the slots, each index put back where its recomputed hash leads.
void StateTable::grow() {
    slots.assign(slots.size() * 2, empty);
    mask = slots.size() - 1;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint64_t hash = hashOf(at(index));
        std::size_t slot = hash & mask;
        while (slots[slot] != empty) slot = (slot + 1) & mask;
        slots[slot] = tagOf(hash) | index;
    }
}

}  // namespace levels
