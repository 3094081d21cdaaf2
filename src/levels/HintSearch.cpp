/*
 * Settles a position by a chain of attempts: subsets of the snakes on their own, then searches of
 * the full level. One SolverRun is held at a time and survives the end of a slice, so the next
 * call goes on from it. `start` replaces it and skips phases that do not apply, while `resume`
 * loops until a phase settles the level or the deadline passes. The count in `states_` runs on
 * across the phases.
 */
#include "levels/HintSearch.h"

#include <algorithm>
#include <utility>

namespace levels {

namespace {

// The groups of one round together may store this many times the room of one.
constexpr std::size_t roundShare = 4;

}  // namespace

// `states` also uses up the first round's room: with 4096 for each group the round has 16384, so a
// caller passing that many or more gets no group tried.
HintSearch::HintSearch(const HintSolver& solver, const Level& level, engine::StopToken stop,
                       std::size_t states)
    : solver(solver),
      level(level),
      stop(std::move(stop)),
      states_(states),
      groupLimit(std::min(solver.groupLimit, HintSolver::groupStateLimit)),
      roundRoom(roundShare * groupLimit),
      roundStates(states) {}

Level HintSearch::groupOf(unsigned group) const {
    Level alone = level;
    alone.snakes.clear();
    for (std::size_t snake = 0; snake < level.snakes.size(); ++snake) {
        if ((group >> snake) & 1) alone.snakes.push_back(level.snakes[snake]);
    }
    return alone;
}

// The first round: smaller groups first, they are the quickest to try and
// the likeliest stuck. The second round: the groups that ran out, in order.
// False once the round has tried every group or used up its room.
bool HintSearch::nextGroup() {
    // With 16384 of room and 14000 used, the next group gets 2384 instead of 4096. The inner min
    // keeps the unsigned subtraction from wrapping once the count exceeds the room.
    const std::size_t limit = std::min(groupLimit, roundRoom - std::min(roundStates, roundRoom));
    if (limit == 0) return false;
    const std::optional<unsigned> group = phase == Phase::MoreGroups ? nextAgain() : nextBySize();
    if (!group) return false;
    members = *group;
    run = std::make_unique<SolverRun>(groupOf(*group), limit, 1, engine::StopToken{}, nullptr);
    return true;
}

// Goes on from `members`, the last group tried, so no list is kept. With three snakes it gives
// 0b011, 0b101 and 0b110, then ends: single snakes and the full set are left out. The shift needs
// fewer than 32 snakes.
std::optional<unsigned> HintSearch::nextBySize() const {
    const std::size_t count = level.snakes.size();
    std::size_t size = members == 0 ? 2 : static_cast<std::size_t>(__builtin_popcount(members));
    unsigned from = members == 0 ? 0 : members + 1;
    for (; size < count; ++size, from = 0) {
        for (unsigned next = from; next < (1u << count); ++next) {
            if (static_cast<std::size_t>(__builtin_popcount(next)) == size) return next;
        }
    }
    return std::nullopt;
}

std::optional<unsigned> HintSearch::nextAgain() {
    if (again.empty()) return std::nullopt;
    const unsigned group = again.front();
    again.erase(again.begin());
    return group;
}

// True means some group cannot get out, false that the round ended without finding one, and
// nothing that the deadline came, with `run` kept. False does not show the level can be won, as
// groups may have run out.
std::optional<bool> HintSearch::resumeRound(engine::Deadline deadline) {
    for (;;) {
        if (!run && !nextGroup()) return false;
        const std::optional<SolveResult> group = run->resume(deadline);
        if (!group) return std::nullopt;
        run.reset();
        states_ += group->states;
        roundStates += group->states;
        if (group->outcome == SolveResult::Outcome::Unsolvable) return true;
        if (group->outcome == SolveResult::Outcome::GaveUp) ranOut.push_back(members);
    }
}

std::optional<bool> HintSearch::resumeGroups(engine::Deadline deadline) {
    for (;;) {
        const std::optional<bool> lost = resumeRound(deadline);
        if (!lost || *lost || phase == Phase::MoreGroups) return lost;
        start(Phase::MoreGroups);
        // `start` may have passed over the second round, and what follows it is no longer about
        // groups.
        if (phase != Phase::MoreGroups) return false;
    }
}

bool HintSearch::applies(Phase next) const {
    const bool looksOn = solver.outOfRoom == HintSolver::OutOfRoom::FindAnyWin;
    switch (next) {
        case Phase::Groups:
        case Phase::FirstTry:
        case Phase::Done:
            return true;
        case Phase::QuickWin:
        case Phase::AnyWin:
            return looksOn;
        case Phase::MoreGroups:
            // With 4096 as the first round's room and 15625 as the solver's, a second round
            // applies if some group ran out; with equal rooms it would only repeat the first.
            return solver.groupLimit > groupLimit && !ranOut.empty();
        case Phase::WholeSearch:
            return solver.stateLimit > HintSolver::firstTryStateLimit;
    }
    return false;
}

// The skipping ends at Done at the latest, since that phase applies unconditionally.
void HintSearch::start(Phase next) {
    while (!applies(next)) next = static_cast<Phase>(static_cast<int>(next) + 1);
    phase = next;
    if (solver.estimate == HintSolver::Estimate::Pairs && !pairs) {
        pairs.emplace(level, HintSolver::pairStateLimit);
    }
    PairSteps* const estimate = pairs ? &*pairs : nullptr;
    run.reset();
    switch (phase) {
        case Phase::FirstTry:
            run = std::make_unique<SolverRun>(
                level, std::min(solver.stateLimit, HintSolver::firstTryStateLimit), 1, stop,
                estimate);
            break;
        case Phase::QuickWin:
            run = std::make_unique<SolverRun>(level, HintSolver::quickWinStateLimit,
                                              HintSolver::quickWinWeight, stop, nullptr);
            break;
        case Phase::MoreGroups:
            groupLimit = solver.groupLimit;
            roundRoom = roundShare * groupLimit;
            roundStates = 0;
            // Emptying `ranOut` keeps groups that run out again apart from those still queued in
            // `again`.
            again = std::exchange(ranOut, {});
            break;
        case Phase::WholeSearch:
            run = std::make_unique<SolverRun>(level, solver.stateLimit, 1, stop, estimate);
            break;
        case Phase::AnyWin:
            run = std::make_unique<SolverRun>(level, HintSolver::anyWinStateLimit,
                                              HintSolver::anyWinWeight, stop, estimate);
            break;
        case Phase::Groups:
        case Phase::Done:
            break;
    }
}

// A weighted search (the quick and the any-win one) that ends without a win
// has still tried every position.
std::optional<SolveResult> HintSearch::resumeSearch(engine::Deadline deadline) {
    std::optional<SolveResult> found = run->resume(deadline);
    if (!found) return std::nullopt;
    run.reset();
    states_ += found->states;
    if (phase == Phase::QuickWin || phase == Phase::AnyWin) found->shortest = !found->solved();
    result = std::move(*found);
    // A stop also ends a run as GaveUp; without this check the next phase would start.
    if (result.outcome != SolveResult::Outcome::GaveUp || stop.stop_requested()) return result;
    start(static_cast<Phase>(static_cast<int>(phase) + 1));
    if (phase == Phase::Done) return result;
    return std::nullopt;
}

std::optional<SolveResult> HintSearch::resume(engine::Deadline deadline) {
    while (phase != Phase::Done) {
        const Phase before = phase;
        if (phase == Phase::Groups || phase == Phase::MoreGroups) {
            const std::optional<bool> lost = resumeRound(deadline);
            if (!lost) return std::nullopt;
            if (*lost) {
                result = SolveResult{};
                phase = Phase::Done;
            } else {
                start(static_cast<Phase>(static_cast<int>(phase) + 1));
            }
            continue;
        }
        // No result has two readings: an unchanged phase means the deadline passed, a changed one
        // that `start` set up the next phase, which this same call goes on with.
        if (resumeSearch(deadline)) {
            phase = Phase::Done;
        } else if (phase == before) {
            return std::nullopt;
        }
    }
    result.states = states_;
    return result;
}

}  // namespace levels
