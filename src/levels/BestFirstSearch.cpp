#include "levels/BestFirstSearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <utility>

namespace levels {

namespace {

// Every how many expansions a stop is looked for.
constexpr std::size_t stopCheckEvery = 1024;
// Room set aside at the start, at most (it is taken from the memory only as
// positions come); a search past it grows its arrays as they fill.
constexpr std::size_t reservedStates = std::size_t{1} << 24;
// Positions stored before the search guesses the next one it will take.
constexpr std::size_t guessFrom = std::size_t{1} << 20;
// Every how many expansions the pairs set aside are looked at again.
constexpr std::size_t reviewEvery = 8192;

}  // namespace

BestFirstSearch::BestFirstSearch(const SearchSpace& space, std::size_t stateLimit,
                                 engine::StopToken stop, int weight, PairSteps* pairs)
    : space(space),
      stateLimit(std::max<std::size_t>(stateLimit, 1)),
      stop(std::move(stop)),
      weight(static_cast<std::size_t>(std::max(weight, 1))),
      first(space.start()),
      table(space.wordBits()),
      solo(space),
      pairs(pairs),
      pairStatesBefore(pairs ? pairs->states() : 0) {
    table.reserve(std::min(this->stateLimit, reservedStates));
    nodes.reserve(std::min(this->stateLimit, reservedStates));
}

BestFirstSearch::Outcome BestFirstSearch::run() {
    std::optional<Outcome> outcome;
    while (!outcome) outcome = resume(engine::noDeadline);
    return *outcome;
}

// The start position, stored and pushed; an outcome when it alone settles the run.
std::optional<BestFirstSearch::Outcome> BestFirstSearch::begin() {
    table.insert(first);
    nodes.push_back({});
    if (space.won(first)) {
        goal = 0;
        return Outcome::Solved;
    }
    const int estimate = pairs ? pairs->total(first, solo) : solo.total(first);
    if (estimate < 0) return Outcome::Unsolvable;
    nodes[0].estimate = static_cast<std::uint16_t>(estimate);
    push(0);
    return std::nullopt;
}

// The estimate never drops by more than one per step, so positions leave the
// buckets in order of their total. A won position found among the steps of
// one taken is shortest too: the estimate of the one taken is at least 1.
// With a weight a step's total may be lower than the one taken: the walk
// goes back down to it. The deadline is looked at with the stop; a slice that
// ends keeps the position it took for the next one, which expands it first.
std::optional<BestFirstSearch::Outcome> BestFirstSearch::resume(engine::Deadline deadline) {
    if (!begun) {
        begun = true;
        if (const std::optional<Outcome> settled = begin()) return settled;
    }
    while (taken < buckets.size()) {
        std::uint32_t index = std::exchange(paused, StateTable::none);
        if (index == StateTable::none) {
            index = pop(taken);
            if (index == StateTable::none) {
                ++taken;
                continue;
            }
            if (pairs && expansions % reviewEvery == reviewEvery - 1) {
                pairs->review(table.at(index), solo);
            }
            if (expansions++ % stopCheckEvery == 0) {
                if (stop.stop_requested()) return Outcome::GaveUp;
                if (deadline != engine::noDeadline &&
                    std::chrono::steady_clock::now() >= deadline) {
                    paused = index;
                    return std::nullopt;
                }
            }
        }
        expand(index);
        if (goal != StateTable::none) return Outcome::Solved;
        if (full) return Outcome::GaveUp;
        taken = std::min(taken, lowestPushed);
        lowestPushed = SIZE_MAX;
    }
    return Outcome::Unsolvable;
}

// The next position of total `total` still due for expansion, or none. Of
// equal totals the one with the lowest estimate, nearest to a win, goes first.
std::uint32_t BestFirstSearch::pop(std::size_t total) {
    Bucket& bucket = buckets[total];
    for (; bucket.lowest < bucket.byEstimate.size(); ++bucket.lowest) {
        std::vector<std::uint32_t>& stack = bucket.byEstimate[bucket.lowest];
        while (!stack.empty()) {
            const std::uint32_t index = stack.back();
            stack.pop_back();
            if (!stack.empty()) {
                table.prefetchAt(stack.back());
                __builtin_prefetch(&nodes[stack.back()]);
            }
            const Node& node = nodes[index];
            if (!node.expanded && totalOf(node) == total) return index;
        }
    }
    return StateTable::none;
}

// The steps are gathered first and their slots asked for, so that the table's
// memory is on its way while the next ones are worked out.
void BestFirstSearch::gather(const State& state, Steps& out) const {
    out.from = state;
    out.count = 0;
    space.forEachMove(state, [&](const State& next, int snake, Side side) {
        Step& step = out.steps[out.count++];
        step.next = next;
        step.key = table.keyOf(next);
        step.snake = snake;
        step.side = side;
        table.prefetch(step.key);
    });
}

// The position the search will most likely take next, worked out as pop()
// will: a step new to the table that is nearer a win by a whole step (of the
// same total, the last such pushed), else the top of the stack being taken.
// Only with the snakes' own bounds at weight 1, where that holds, and once the
// table is too big for the cache: before that the guess costs more than the
// memory it waits for.
std::optional<State> BestFirstSearch::likelyNext(const Steps& steps,
                                                 const std::array<bool, maxSteps>& fresh) {
    if (pairs || weight != 1 || table.size() < guessFrom) return std::nullopt;
    const State* nearer = nullptr;
    for (std::size_t i = 0; i < steps.count; ++i) {
        const Step& step = steps.steps[i];
        if (!fresh[i]) continue;
        const int after = solo.of(step.snake, step.next[step.snake]);
        if (after >= 0 && after == solo.of(step.snake, steps.from[step.snake]) - 1) {
            nearer = &step.next;
        }
    }
    if (nearer) return *nearer;
    const std::uint32_t top = peek();
    if (top == StateTable::none) return std::nullopt;
    return table.at(top);
}

// What pop() would take now, looking at a few stored positions at most; none
// past those.
std::uint32_t BestFirstSearch::peek() const {
    int looks = 8;
    for (std::size_t total = taken; total < buckets.size(); ++total) {
        const Bucket& bucket = buckets[total];
        for (std::size_t estimate = bucket.lowest; estimate < bucket.byEstimate.size();
             ++estimate) {
            const std::vector<std::uint32_t>& stack = bucket.byEstimate[estimate];
            for (std::size_t i = stack.size(); i-- > 0;) {
                if (--looks < 0) return StateTable::none;
                const Node& node = nodes[stack[i]];
                if (!node.expanded && totalOf(node) == total) return stack[i];
            }
        }
    }
    return StateTable::none;
}

// While this position's steps wait for their stored positions and nodes, the
// steps of the one likely taken next are gathered and their slots asked for:
// two positions' memory in flight at once. A guess that misses costs only
// that work; the search's order is the same.
void BestFirstSearch::expand(std::uint32_t index) {
    nodes[index].expanded = true;
    const State state = table.at(index);
    if (pairs) pairs->from(state, solo);
    Steps& now = steps[next];
    next ^= 1;
    Steps& ahead = steps[next];
    if (now.count == 0 || now.from != state) gather(state, now);
    ahead.count = 0;
    // A step that may lead to a stored position: that position and its node are
    // fetched too before any step is taken.
    std::array<bool, maxSteps> fresh{};
    for (std::size_t i = 0; i < now.count; ++i) {
        const std::uint32_t seen = table.candidate(now.steps[i].key);
        fresh[i] = seen == StateTable::none;
        if (!fresh[i]) __builtin_prefetch(&nodes[seen]);
    }
    if (const std::optional<State> likely = likelyNext(now, fresh)) gather(*likely, ahead);
    for (std::size_t i = 0; i < now.count && !full && goal == StateTable::none; ++i) {
        reach(now.steps[i], state, index);
    }
}

void BestFirstSearch::reach(const Step& step, const State& from, std::uint32_t parent) {
    const std::uint32_t cost = nodes[parent].cost + 1;
    const auto move = static_cast<std::uint8_t>(step.snake * 4 + static_cast<int>(step.side));
    const auto [index, added] = table.insert(step.key);
    if (added) {
        const int estimate = estimateAfter(step, from, parent);
        // A position some snake can never leave is marked done: it is never taken.
        nodes.push_back(
            {parent, cost, static_cast<std::uint16_t>(std::max(estimate, 0)), move, estimate < 0});
        if (stored() >= stateLimit) full = true;
        if (estimate < 0) return;
        if (estimate == 0) goal = index;
        push(index);
        return;
    }
    Node& node = nodes[index];
    if (cost >= node.cost) return;
    if (node.expanded) {
        if (!reopens()) return;
        node.expanded = false;
    }
    node.parent = parent;
    node.cost = cost;
    node.move = move;
    push(index);
}

// The snakes' own bounds change only for the snake that stepped; -1 for a
// position some snake (or pair) can never leave. The pairs' estimate may drop
// by more than a step: a step is then taken to need no fewer than one less
// than the position it came from, which is still no more than a win needs.
int BestFirstSearch::estimateAfter(const Step& step, const State& from, std::uint32_t parent) {
    if (pairs) {
        const int estimate = pairs->after(step.next, step.snake, solo);
        return estimate < 0 ? -1 : std::max<int>(estimate, nodes[parent].estimate - 1);
    }
    const int before = solo.of(step.snake, from[step.snake]);
    const int after = solo.of(step.snake, step.next[step.snake]);
    return after < 0 ? -1 : nodes[parent].estimate - before + after;
}

// With the pairs' estimate a position already expanded can be reached by a
// shorter way; a shortest win is then only found by taking it up again. The
// own bounds never drop by more than a step, so such a way is never found.
bool BestFirstSearch::reopens() const {
    return pairs != nullptr && weight == 1;
}

std::size_t BestFirstSearch::stored() const {
    return table.size() + (pairs ? pairs->states() - pairStatesBefore : 0);
}

std::size_t BestFirstSearch::totalOf(const Node& node) const {
    return node.cost + weight * node.estimate;
}

void BestFirstSearch::push(std::uint32_t index) {
    const std::size_t estimate = nodes[index].estimate;
    const std::size_t total = totalOf(nodes[index]);
    lowestPushed = std::min(lowestPushed, total);
    if (total >= buckets.size()) buckets.resize(total + 1);
    Bucket& bucket = buckets[total];
    if (estimate >= bucket.byEstimate.size()) bucket.byEstimate.resize(estimate + 1);
    bucket.byEstimate[estimate].push_back(index);
    bucket.lowest = std::min(bucket.lowest, estimate);
}

std::vector<std::uint32_t> BestFirstSearch::path() const {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t index = goal; index != StateTable::none; index = nodes[index].parent) {
        indices.push_back(index);
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

std::vector<BestFirstSearch::Move> BestFirstSearch::moves() const {
    std::vector<Move> result;
    const std::vector<std::uint32_t> indices = path();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint8_t move = nodes[indices[i]].move;
        result.push_back({move / 4, static_cast<Side>(move % 4)});
    }
    return result;
}

std::vector<State> BestFirstSearch::positions() const {
    std::vector<State> result;
    const std::vector<std::uint32_t> indices = path();
    // The last index is the winning position, which no move follows, so it is left out.
    for (std::size_t i = 0; i + 1 < indices.size(); ++i) result.push_back(table.at(indices[i]));
    return result;
}

}  // namespace levels
