// The fewest steps each snake needs to get out with the board to itself, for
// each placement a search meets: a search of that snake alone, remembered for
// every placement along the way it finds. Its body can shut its own head in,
// which the quick bound (SoloSteps) does not see; where the snake's search
// runs out, that bound stands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/Level.h"
#include "levels/PlacementMemo.h"
#include "levels/SearchSpace.h"
#include "levels/SoloSteps.h"

namespace levels {

class SnakeSteps {
public:
    // Positions one snake's search may store.
    static constexpr std::size_t searchLimit = 4096;

    explicit SnakeSteps(const Level& level);

    // The fewest steps, or -1 when the snake can never get out from there; at
    // least solo.of(snake, word). A snake gone or parked needs none.
    int of(int snake, std::uint64_t word, SoloSteps& solo);
    // Positions the snakes' searches stored.
    std::size_t states() const { return stored; }

private:
    struct Snake {
        Level alone;
        std::unique_ptr<SearchSpace> space;
        PlacementMemo steps;
    };

    int search(Snake& snake, std::uint64_t word, int bound);

    std::vector<Snake> snakes;
    std::size_t stored = 0;
};

}  // namespace levels
