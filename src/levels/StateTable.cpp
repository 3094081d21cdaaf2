#include "levels/StateTable.h"

#include <algorithm>
#include <cstddef>

namespace levels {

namespace {

constexpr int firstSlotBits = 10;

std::uint64_t tagOf(std::uint64_t hash) {
    return hash & 0xFFFFFFFF00000000ull;
}

}  // namespace

StateTable::StateTable(int stride)
    : stride(std::max(stride, 1)),
      slotBits(firstSlotBits),
      slots(std::size_t{1} << firstSlotBits, empty) {}

void StateTable::reserve(std::size_t states) {
    words.reserve(states * static_cast<std::size_t>(stride));
}

std::uint64_t StateTable::hashOf(const State& state) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < stride; ++i) {
        hash = (hash ^ state[i]) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBull;
    return hash ^ (hash >> 29);
}

std::size_t StateTable::firstSlot(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> (64 - slotBits));
}

void StateTable::prefetch(std::uint64_t hash) const {
    __builtin_prefetch(slots.data() + firstSlot(hash));
}

std::uint32_t StateTable::candidate(std::uint64_t hash) const {
    const std::uint64_t tag = tagOf(hash);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = firstSlot(hash);; slot = (slot + 1) & mask) {
        const Slot held = slots[slot];
        if (held == empty) return none;
        if (tagOf(held) == tag) {
            const auto index = static_cast<std::uint32_t>(held);
            __builtin_prefetch(wordsAt(index));
            return index;
        }
    }
}

bool StateTable::equalAt(std::uint32_t index, const State& state) const {
    const std::uint64_t* stored = wordsAt(index);
    for (int i = 0; i < stride; ++i) {
        if (stored[i] != state[i]) return false;
    }
    return true;
}

const std::uint64_t* StateTable::wordsAt(std::uint32_t index) const {
    return words.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(stride);
}

std::pair<std::uint32_t, bool> StateTable::insert(const State& state) {
    return insert(state, hashOf(state));
}

std::pair<std::uint32_t, bool> StateTable::insert(const State& state, std::uint64_t hash) {
    const std::uint64_t tag = tagOf(hash);
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = firstSlot(hash);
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

// Twice the slots. A slot's first place is the top of its hash bits, so taking
// the old slots in order writes the new ones almost in order too.
void StateTable::grow() {
    std::vector<Slot, PageAllocator<Slot>> old(slots.size() * 2, empty);
    old.swap(slots);
    ++slotBits;
    const std::size_t mask = slots.size() - 1;
    for (const Slot held : old) {
        if (held == empty) continue;
        std::size_t slot = firstSlot(held);
        while (slots[slot] != empty) slot = (slot + 1) & mask;
        slots[slot] = held;
    }
}

}  // namespace levels
