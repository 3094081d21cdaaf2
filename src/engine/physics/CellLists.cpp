/*
 * Packs many short lists into one array by counting first and filling second: reset(), expect()
 * per coming slot, layOut(), then add() and remove().
 */
#include "engine/physics/CellLists.h"

#include <algorithm>

namespace engine {

void CellLists::reset(std::size_t cells) {
    runs_.assign(cells, Run{});
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<std::uint32_t>().swap(slots_);
}

void CellLists::layOut() {
    std::size_t total = 0;
    for (Run& run : runs_) {
        // Rooms 2, 0 and 3 begin at 0, 2 and 2 in an array of 5.
        run.begin = std::uint32_t(total);
        run.size = 0;
        total += run.room;
    }
    std::vector<std::uint32_t>(total).swap(slots_);
}

void CellLists::add(std::size_t cell, std::uint32_t slot) {
    Run& run = runs_[cell];
    if (run.size == run.room) {
        const std::size_t moved = slots_.size();
        // Room 0 becomes 4, and 4 becomes 8.
        const std::uint32_t room = std::max<std::uint32_t>(4, run.room * 2);
        slots_.resize(moved + room);
        std::copy_n(slots_.begin() + run.begin, run.size, slots_.begin() + std::ptrdiff_t(moved));
        run.begin = std::uint32_t(moved);
        run.room = room;
    }
    slots_[run.begin + run.size] = slot;
    ++run.size;
}

void CellLists::remove(std::size_t cell, std::uint32_t slot) {
    Run& run = runs_[cell];
    const auto first = slots_.begin() + run.begin;
    const auto last = first + run.size;
    *std::find(first, last, slot) = *(last - 1);
    --run.size;
}

}  // namespace engine
