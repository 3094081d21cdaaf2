/*
 * Maps a pair of placement words to a step count by linear probing: find and add both walk from
 * the slot slotOf gives until they meet the key or an empty slot. Entries are not removed, so no
 * gap can cut off a later key. grow doubles the table and places the entries anew.
 */
#include "levels/PlacementMemo.h"

#include <utility>

namespace levels {

namespace {

constexpr std::uint64_t empty = ~std::uint64_t{0};
constexpr std::size_t firstSlots = 256;

}  // namespace

PlacementMemo::PlacementMemo() : entries(firstSlots, Entry{empty, 0, 0}) {}

std::size_t PlacementMemo::slotOf(std::uint64_t first, std::uint64_t second) const {
    std::uint64_t hash = (first ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 31) ^ second) * 0x94D049BB133111EBull;
    // The mask replaces a modulo and needs a power-of-two size, which 256 doubled keeps.
    return static_cast<std::size_t>(hash ^ (hash >> 29)) & (entries.size() - 1);
}

int PlacementMemo::find(std::uint64_t first, std::uint64_t second) const {
    const std::size_t mask = entries.size() - 1;
    for (std::size_t slot = slotOf(first, second);; slot = (slot + 1) & mask) {
        const Entry& entry = entries[slot];
        if (entry.first == empty) return missing;
        if (entry.first == first && entry.second == second) return entry.steps;
    }
}

void PlacementMemo::add(std::uint64_t first, std::uint64_t second, int steps) {
    const std::size_t mask = entries.size() - 1;
    std::size_t slot = slotOf(first, second);
    for (; entries[slot].first != empty; slot = (slot + 1) & mask) {
        if (entries[slot].first == first && entries[slot].second == second) return;
    }
    entries[slot] = {first, second, steps};
    // Staying at most half full guarantees the probing loops an empty slot to stop at; the 129th
    // entry takes 256 slots to 512.
    if (++count * 2 > entries.size()) grow();
}

void PlacementMemo::grow() {
    std::vector<Entry> old =
        std::exchange(entries, std::vector<Entry>(entries.size() * 2, Entry{empty, 0, 0}));
    const std::size_t mask = entries.size() - 1;
    for (const Entry& entry : old) {
        if (entry.first == empty) continue;
        // The slot depends on the table's size, so it is worked out again.
        std::size_t slot = slotOf(entry.first, entry.second);
        while (entries[slot].first != empty) slot = (slot + 1) & mask;
        entries[slot] = entry;
    }
}

}  // namespace levels
