/*
 * Stores each packed position once in `keys`, and finds it through a separate array of slots that
 * hold a hash tag and an index. An insert walks the slots from the place the hash's top bits give,
 * and either finds the same key or appends a new one. The index is the key's place in `keys`, so
 * growing the slots changes no index. Slots are kept at most half full, which lets every probe end
 * at an empty one.
 */
#include "levels/StateTable.h"

#include <algorithm>
#include <cstddef>

namespace levels {

namespace {

// Ten bits give 1024 slots, so the 513th position causes the first growth.
constexpr int firstSlotBits = 10;

std::uint64_t tagOf(std::uint64_t hash) {
    return hash & 0xFFFFFFFF00000000ull;
}

// The cast drops the tag. A low half of 1 means index 0; callers rule out an empty slot first, as
// 0 would wrap round.
std::uint32_t indexOf(std::uint64_t slot) {
    return static_cast<std::uint32_t>(slot) - 1;
}

std::vector<int> fullWords(int stride) {
    return std::vector<int>(static_cast<std::size_t>(std::max(stride, 1)), 64);
}

}  // namespace

StateTable::StateTable(int stride) : StateTable(fullWords(stride)) {}

StateTable::StateTable(const std::vector<int>& wordBits)
    : bits(wordBits.begin(),
           wordBits.begin() + std::min<std::size_t>(wordBits.size(), Level::maxSnakes)),
      slotBits(firstSlotBits) {
    // At least one word of one bit is kept, so a key never has zero words.
    if (bits.empty()) bits.push_back(1);
    int total = 0;
    for (int& width : bits) {
        width = std::clamp(width, 1, 64);
        total += width;
    }
    // Rounded up to whole words: two widths of 40 make 80 bits, and (80 + 63) / 64 gives 2.
    keyWords = (total + 63) / 64;
    slots.grow(slotCount() * sizeof(Slot));
}

void StateTable::reserve(std::size_t states) {
    keys.reserve(states * static_cast<std::size_t>(keyWords));
}

void StateTable::prefetchAt(std::uint32_t index) const {
    __builtin_prefetch(keyAt(index));
}

const std::uint64_t* StateTable::keyAt(std::uint32_t index) const {
    // With two-word keys, index 3 starts at word 6.
    return keys.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(keyWords);
}

bool StateTable::holds(std::uint32_t index, const Key& key) const {
    const std::uint64_t* stored = keyAt(index);
    for (int i = 0; i < keyWords; ++i) {
        if (stored[i] != key.words[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

std::uint32_t StateTable::candidate(const Key& key) const {
    const std::uint64_t tag = tagOf(key.hash);
    const std::size_t mask = slotCount() - 1;
    const Slot* data = slotData();
    for (std::size_t slot = firstSlot(key.hash);; slot = (slot + 1) & mask) {
        const Slot held = data[slot];
        if (held == 0) return none;
        // Only the tag is compared here, so the index may belong to another position; insert() is
        // what compares the whole key.
        if (tagOf(held) == tag) {
            __builtin_prefetch(keyAt(indexOf(held)));
            return indexOf(held);
        }
    }
}

std::pair<std::uint32_t, bool> StateTable::insert(const State& state) {
    return insert(keyOf(state));
}

std::pair<std::uint32_t, bool> StateTable::insert(const Key& key) {
    const std::uint64_t tag = tagOf(key.hash);
    const std::size_t mask = slotCount() - 1;
    Slot* data = slotData();
    std::size_t slot = firstSlot(key.hash);
    for (;; slot = (slot + 1) & mask) {
        const Slot held = data[slot];
        if (held == 0) break;
        if (tagOf(held) == tag && holds(indexOf(held), key)) return {indexOf(held), false};
    }
    const auto index = static_cast<std::uint32_t>(count++);
    // Appended in step with `count`, which is what lets keyAt() find a key by its index alone.
    keys.insert(keys.end(), key.words.begin(), key.words.begin() + keyWords);
    data[slot] = tag | (static_cast<std::uint64_t>(index) + 1);
    if (count * 2 > slotCount()) grow();
    return {index, true};
}

State StateTable::at(std::uint32_t index) const {
    const std::uint64_t* key = keyAt(index);
    State state{};
    int at = 0;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const int offset = at & 63;
        const auto first = static_cast<std::size_t>(at >> 6);
        std::uint64_t word = key[first] >> offset;
        // A 40-bit word at offset 40 has 24 bits in this key word and its other 16 in the next,
        // shifted up by 24. At offset 0 no width passes 64, so a shift by 64 cannot happen.
        if (offset + bits[i] > 64) word |= key[first + 1] << (64 - offset);
        // A full 64-bit word needs no mask, and shifting by 64 to make one would be undefined.
        state[i] = bits[i] == 64 ? word : word & ((std::uint64_t{1} << bits[i]) - 1);
        at += bits[i];
    }
    return state;
}

// Twice the slots, in place. A slot's first place becomes twice the old one
// (or one more), so taking the old slots from the top down moves each up,
// past slots already done and clear of those still to do. The first run of
// slots (which holds those that wrapped round the end) and the few that would
// land below their old place are put back last, by a plain probe.
void StateTable::grow() {
    const std::size_t before = slotCount();
    slots.grow(2 * before * sizeof(Slot));
    // firstSlot() and slotCount() both read slotBits, so it must change before any slot is placed.
    ++slotBits;
    Slot* data = slotData();
    std::vector<Slot> later;
    std::size_t lead = 0;
    for (; data[lead] != 0; ++lead) later.push_back(std::exchange(data[lead], 0));
    for (std::size_t slot = before; slot-- > lead + 1;) {
        const Slot held = data[slot];
        if (held == 0) continue;
        // A slot serves as its own hash here, since firstSlot() reads only top bits, which the tag
        // holds. An old first place of 5 becomes 10 or 11.
        const std::size_t home = firstSlot(held);
        // Cleared before the probe, because the new first place can be this very slot.
        data[slot] = 0;
        std::size_t to = home;
        while (home >= slot && to < slotCount() && data[to] != 0) ++to;
        // An entry pushed from 5 along to 12 now belongs at 10 or 11, among slots not yet moved,
        // so it has to wait.
        if (home < slot || to == slotCount()) {
            later.push_back(held);
        } else {
            data[to] = held;
        }
    }
    const std::size_t mask = slotCount() - 1;
    for (const Slot held : later) {
        std::size_t slot = firstSlot(held);
        while (data[slot] != 0) slot = (slot + 1) & mask;
        data[slot] = held;
    }
}

}  // namespace levels
