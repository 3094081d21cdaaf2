/*
 * Searches for a level by random restarts and hill climbing. Each attempt in generate() takes a
 * first solvable layout from firstSolvable() and hands it to climb(), which changes it until
 * meetsTargets() holds or the steps run out. Both judge candidates through measure(), which
 * returns nothing for a level that breaks a hard limit. A single Random is passed through all of
 * it, so the order and number of draws decide what a seed produces.
 */
#include "levels/Generator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "levels/Explorer.h"
#include "levels/LevelError.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/SearchSpace.h"
#include "levels/Solver.h"

namespace levels {

namespace {

// Bounds the layouts drawn in one attempt; a layout that could not be made uses up a try as well.
constexpr int freshTries = 200;

void require(bool holds, const std::string& what) {
    if (!holds) throw std::invalid_argument("generator: " + what);
}

void checkOptions(const GeneratorOptions& options) {
    const int cells = options.width * options.height;
    require(options.width >= 1 && options.width <= Level::maxBoardSize && options.height >= 1 &&
                options.height <= Level::maxBoardSize,
            "the board must be 1 to 64 cells each way");
    require(options.snakes >= 1 && options.snakes <= Level::maxSnakes, "snakes must be 1 to 5");
    require(options.minLength >= Level::minSnakeCells && options.minLength <= options.maxLength &&
                options.maxLength <= SearchSpace::movingCells,
            "snake lengths must be 3 to 18, the least first");
    require(options.holes >= 0 && options.exitLeftCells >= 0, "counts cannot be negative");
    // The 1 is the exit cell itself. Two snakes of at least 3 cells with 4 holes need 4 + 0 + 1 +
    // 6 = 11 cells, so a 3x4 board passes and a 2x5 board does not.
    require(options.holes + options.exitLeftCells + 1 + options.snakes * options.minLength <= cells,
            "the snakes, holes and exits do not fit on the board");
    require(options.hands >= 0 && options.hands <= 2, "hands must be 0, 1 or 2");
    require(options.attempts >= 1 && options.climbSteps >= 0, "attempts must be at least 1");
}

// A changed layout may break a rule of the file format (an exit no longer on
// the edge, say); reading its text back is the one full check of those rules.
bool followsTheRules(const Level& level) {
    try {
        // The parsed level is dropped, as only whether parsing throws matters. Exceptions other
        // than LevelError pass through to the caller.
        LevelReader::parse(LevelWriter::write(level), "generated");
        return true;
    } catch (const LevelError&) {
        return false;
    }
}

}  // namespace

// The comma expression checks the options before they are moved into the member. The layout reads
// this->options because the parameter of the same name has been moved from by then, which relies
// on options being declared before layout.
Generator::Generator(GeneratorOptions options)
    : options((checkOptions(options), std::move(options))), layout(this->options) {}

std::optional<GeneratedLevel> Generator::generate(std::uint64_t seed) const {
    Random random(seed);
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
        std::optional<GeneratedLevel> start = firstSolvable(random);
        // Random has moved on by now, so the next attempt draws different layouts instead of
        // repeating this one.
        if (!start) continue;
        std::optional<GeneratedLevel> result = climb(random, std::move(*start));
        if (result) {
            result->attempt = attempt;
            return result;
        }
    }
    return std::nullopt;
}

std::optional<GeneratedLevel> Generator::firstSolvable(Random& random) const {
    for (int tries = 0; tries < freshTries; ++tries) {
        const std::optional<Level> level = layout.fresh(random);
        if (!level) continue;
        std::optional<GeneratedLevel> measured = measure(*level);
        if (measured) return measured;
    }
    return std::nullopt;
}

// Hill climbing: a change is kept when the level stays solvable within the
// limits and scores at least as high, so plateaus are crossed too.
std::optional<GeneratedLevel> Generator::climb(Random& random, GeneratedLevel current) const {
    // The targets are tested before the step limit, so the result of the last change is still
    // judged, and climbSteps 0 accepts a start that already meets them.
    for (int step = 0;; ++step) {
        if (meetsTargets(current)) return current;
        if (step == options.climbSteps) return std::nullopt;
        std::optional<GeneratedLevel> next = measure(layout.changed(random, current.level));
        if (next && score(*next) >= score(current)) current = std::move(*next);
    }
}

// Rejects in stages, so that solving is skipped for a broken layout and exploring for an
// unsolvable one. maxPar is a hard limit here, whereas the minimums are left to meetsTargets(),
// since climbing can still raise those values.
std::optional<GeneratedLevel> Generator::measure(const Level& level) const {
    if (!followsTheRules(level)) return std::nullopt;
    GeneratedLevel result{level, Solver(options.solverLimit).solve(level), {}, 0, 0};
    if (!result.solution.solved() || result.solution.par > options.maxPar) return std::nullopt;
    const SearchSpace space(level);
    // A par of 20 with an estimate of 14 at the start leaves a detour of 6.
    result.detour = result.solution.par - space.estimate(space.start());
    if (needsExploring()) {
        result.space = Explorer(options.explorerLimit).explore(level);
        // An incomplete walk counts no dead ends, so its figures cannot be compared with the
        // targets.
        if (!result.space.complete) return std::nullopt;
    }
    return result;
}

bool Generator::needsExploring() const {
    return options.minDeadEndShare > 0 || options.minBranching > 0;
}

bool Generator::meetsTargets(const GeneratedLevel& level) const {
    return level.solution.par >= options.minPar && level.detour >= options.minDetour &&
           level.space.deadEndShare() >= options.minDeadEndShare &&
           level.space.branching >= options.minBranching;
}

// Detours count most: they are the steps a player has to think of. Dead ends and
// choices count only when asked for, since measuring them walks every position.
double Generator::score(const GeneratedLevel& level) const {
    double total = 3 * level.detour + level.solution.par;
    // The gain stops at the share asked for, so climbing does not trade detours for more: with 0.5
    // asked, a share of 0.3 adds 12 and one of 0.8 adds 20.
    if (options.minDeadEndShare > 0)
        total += 40 * std::min(level.space.deadEndShare(), options.minDeadEndShare);
    if (options.minBranching > 0)
        total += 10 * std::min(level.space.branching, options.minBranching);
    return total;
}

}  // namespace levels
