// Decides whether a position of a level is lost (no sequence of steps wins from
// it) by searching from it, within a limit; remembers what it decided.
#pragma once

#include <cstddef>
#include <map>
#include <optional>

#include "levels/Level.h"
#include "levels/SearchSpace.h"

namespace levels {

class LossProver {
public:
    LossProver(const Level& level, const SearchSpace& space, std::size_t stateLimit);

    // True when lost, false when winnable, nothing when neither was shown within the limit.
    // Taking snakes off the board never makes a level harder, so a snake, or two, that
    // cannot get out alone prove the whole position lost.
    std::optional<bool> lost(const State& state);

private:
    std::optional<bool> decide(const State& state) const;
    // The position as a level of its own: snakes still on the board, parked ones as holes.
    Level levelAt(const State& state) const;
    std::optional<bool> lostWith(const Level& level, std::size_t first, std::size_t second) const;

    const Level& level;
    const SearchSpace& space;
    std::size_t stateLimit;
    std::map<State, std::optional<bool>> known;
};

}  // namespace levels
