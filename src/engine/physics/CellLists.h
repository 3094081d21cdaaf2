// The collider slots of each broadphase grid cell, all kept in one array: a
// cell's run has room to grow in place, and a full run moves to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A big board has tens of thousands of cells holding a few slots each; one
// vector per cell cost a heap block per cell and 24 bytes besides. Runs are
// laid out back to back by layOut() after every cell's expected count was
// announced with expect(); a run that outgrows its room later moves to the
// end of the array with twice the room, leaving its old place unused until
// the next layOut().
class CellLists {
public:
    // `cells` empty cells, with no room yet.
    void reset(std::size_t cells);
    // One more slot will be added to `cell` before the next layOut().
    void expect(std::size_t cell) { ++runs_[cell].room; }
    // Gives each cell room for what it expects, in one array without gaps.
    void layOut();

    void add(std::size_t cell, std::uint32_t slot);
    // Takes `slot` (which `cell` holds) out; the cell's last slot takes its place.
    void remove(std::size_t cell, std::uint32_t slot);
    std::span<const std::uint32_t> operator[](std::size_t cell) const {
        const Run& run = runs_[cell];
        return {slots_.data() + run.begin, run.size};
    }

private:
    struct Run {
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
        std::uint32_t room = 0;
    };

    std::vector<Run> runs_;
    std::vector<std::uint32_t> slots_;
};

}  // namespace engine
