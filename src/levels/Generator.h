// Makes solvable levels from a seed: a random layout, then small changes kept
// while the solver still solves the level and finds it no easier.
#pragma once

#include <cstdint>
#include <optional>

#include "levels/GeneratedLevel.h"
#include "levels/GeneratorOptions.h"
#include "levels/RandomLayout.h"

namespace levels {

class Generator {
public:
    // Throws std::invalid_argument for options no level can meet (sizes, counts).
    explicit Generator(GeneratorOptions options);

    // The same seed and options always give the same level; nothing when no
    // attempt met the options.
    std::optional<GeneratedLevel> generate(std::uint64_t seed) const;

private:
    std::optional<GeneratedLevel> firstSolvable(Random& random) const;
    std::optional<GeneratedLevel> climb(Random& random, GeneratedLevel current) const;
    std::optional<GeneratedLevel> measure(const Level& level) const;
    bool needsExploring() const;
    bool meetsTargets(const GeneratedLevel& level) const;
    double score(const GeneratedLevel& level) const;

    GeneratorOptions options;
    RandomLayout layout;
};

}  // namespace levels
