// Step counts remembered by snake placement: an open-addressing table from one
// or two placement words to a count. No placement word is all ones (its
// status bits never are), so that marks an empty slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace levels {

class PlacementMemo {
public:
    static constexpr int missing = -32768;

    PlacementMemo();

    // The count kept for the placement, or `missing`.
    int find(std::uint64_t first, std::uint64_t second = 0) const;
    // Keeps `steps` for the placement unless it has a count already.
    void add(std::uint64_t first, std::uint64_t second, int steps);
    std::size_t size() const { return count; }

private:
    struct Entry {
        std::uint64_t first;
        std::uint64_t second;
        std::int32_t steps;
    };

    std::size_t slotOf(std::uint64_t first, std::uint64_t second) const;
    void grow();

    std::vector<Entry> entries;
    std::size_t count = 0;
};

}  // namespace levels
