// Remembers SearchSpace::soloSteps for each snake placement a search meets: a
// search sees far fewer placements of one snake than positions, so each bound
// is worked out once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "levels/Level.h"
#include "levels/SearchSpace.h"

namespace levels {

class SoloSteps {
public:
    explicit SoloSteps(const SearchSpace& space);

    int of(int snake, std::uint64_t word);
    // The sum over the snakes, or -1 when one of them can never get out.
    int total(const State& state);

private:
    struct Memo {
        std::vector<std::uint64_t> words;
        std::vector<std::int16_t> steps;
        std::size_t count = 0;
    };

    static void grow(Memo& memo);

    const SearchSpace& space;
    std::array<Memo, Level::maxSnakes> memos;
};

}  // namespace levels
