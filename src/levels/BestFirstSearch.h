// A* over the positions of a SearchSpace with the sum of the snakes' own fewest
// steps out as estimate; finds a shortest winning sequence or proves there is none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Deadline.h"
#include "engine/core/StopToken.h"
#include "levels/PageAllocator.h"
#include "levels/PairSteps.h"
#include "levels/SearchSpace.h"
#include "levels/Side.h"
#include "levels/SoloSteps.h"
#include "levels/StateTable.h"

namespace levels {

class BestFirstSearch {
public:
    struct Move {
        int snake = 0;
        Side side = Side::Left;
    };
    enum class Outcome { Solved, Unsolvable, GaveUp };

    // A stop asked for through `stop` ends the run as if the limit were reached.
    // A `weight` above 1 counts the estimate that many times: the search then
    // heads for a win more greedily and its win need not be shortest (a run
    // that ends Unsolvable has still tried every position).
    // With `pairs` the estimate is theirs (PairSteps::total), at least the
    // snakes' own bounds added up, and the positions their searches store
    // count in the limit; `pairs` must outlive the search.
    BestFirstSearch(const SearchSpace& space, std::size_t stateLimit, engine::StopToken stop,
                    int weight, PairSteps* pairs = nullptr);

    // The search starts from the space's start unless given another position.
    void startFrom(const State& state) { first = state; }
    Outcome run();
    // As run(), in slices: past `deadline` it hands back with nothing, to be
    // resumed where it was by the next call; the outcome is run()'s.
    std::optional<Outcome> resume(engine::Deadline deadline);
    // The moves from the start to the winning position, after a Solved run.
    std::vector<Move> moves() const;
    // The position before each move of moves(), in the same order.
    std::vector<State> positions() const;
    std::size_t states() const { return table.size(); }

private:
    struct Node {
        std::uint32_t parent = StateTable::none;
        std::uint32_t cost = 0;
        std::uint16_t estimate = 0;
        std::uint8_t move = 0;
        bool expanded = false;
    };
    // The positions of one total, by estimate.
    struct Bucket {
        std::vector<std::vector<std::uint32_t>> byEstimate;
        std::size_t lowest = 0;
    };
    struct Step {
        State next;
        StateTable::Key key;
        int snake;
        Side side;
    };
    // The steps of one position, worked out together.
    static constexpr std::size_t maxSteps = Level::maxSnakes * 4;
    struct Steps {
        State from{};
        std::array<Step, maxSteps> steps;
        std::size_t count = 0;
    };

    std::optional<Outcome> begin();
    std::uint32_t pop(std::size_t total);
    void expand(std::uint32_t index);
    void gather(const State& state, Steps& out) const;
    std::uint32_t peek() const;
    std::optional<State> likelyNext(const Steps& steps, const std::array<bool, maxSteps>& fresh);
    void reach(const Step& step, const State& from, std::uint32_t parent);
    int estimateAfter(const Step& step, const State& from, std::uint32_t parent);
    void push(std::uint32_t index);
    std::vector<std::uint32_t> path() const;

    const SearchSpace& space;
    std::size_t totalOf(const Node& node) const;
    bool reopens() const;
    // Positions stored by this search and by the pairs' searches it asked for.
    std::size_t stored() const;

    std::size_t stateLimit;
    engine::StopToken stop;
    std::size_t weight;
    // The lowest total pushed since the last look: with a weight a step can
    // land below the total being taken.
    std::size_t lowestPushed = SIZE_MAX;
    State first;
    StateTable table;
    SoloSteps solo;
    PairSteps* pairs;
    std::size_t pairStatesBefore;
    std::vector<Node, PageAllocator<Node>> nodes;
    std::vector<Bucket> buckets;
    std::uint32_t goal = StateTable::none;
    bool full = false;
    // Where a run in slices stands: the total being taken, the expansions so
    // far and the position taken but not yet expanded when a slice ended.
    bool begun = false;
    std::size_t taken = 0;
    std::size_t expansions = 0;
    std::uint32_t paused = StateTable::none;
    // The steps of the position being expanded and of the one likely next
    // (steps[next] once an expansion has begun).
    std::array<Steps, 2> steps;
    std::size_t next = 0;
};

}  // namespace levels
