// The generator: a seed gives the same level every time and everywhere, and
// every level it gives meets the options it was asked for.
#include <gtest/gtest.h>

#include <stdexcept>

#include "levels/Generator.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/SearchSpace.h"
#include "levels/Solver.h"

namespace levels {
namespace {

// The base that the tests copy and adjust. The board has 30 cells, 28 without the holes, and three
// snakes of at most 5 cells cover no more than 15 of them.
GeneratorOptions smallOptions() {
    GeneratorOptions options;
    options.width = 5;
    options.height = 6;
    options.holes = 2;
    options.snakes = 3;
    options.minLength = 3;
    options.maxLength = 5;
    options.minPar = 10;
    options.minDetour = 2;
    return options;
}

TEST(Generator, SameSeedSameLevel) {
    const Generator generator(smallOptions());
    const auto first = generator.generate(42);
    // The same generator object is used again, so a draw state carried over from the first call
    // would show up as a different level.
    const auto second = generator.generate(42);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->level, second->level);
    const auto other = generator.generate(43);
    ASSERT_TRUE(other);
    EXPECT_NE(LevelWriter::write(first->level), LevelWriter::write(other->level));
}

// Pins the draws themselves: a change of compiler or library must not change
// the levels a seed makes (the pack is rebuilt from seeds).
TEST(Generator, ReproducesAKnownLevelFromItsSeed) {
    const auto made = Generator(smallOptions()).generate(42);
    ASSERT_TRUE(made);
    // The comparison is of text, so the order of holes, snakes and cells is pinned along with
    // their places: hole 3,1 has to come before 3,0.
    EXPECT_EQ(LevelWriter::write(made->level),
              "snakegrid-level 1\n"
              "size 5 6\n"
              "hole 3,1\n"
              "hole 3,0\n"
              "exit 2,5 up\n"
              "snake 1 4,5 3,5 3,4 3,3\n"
              "snake 2 1,3 2,3 2,2 2,1 2,0\n"
              "snake 3 1,1 1,2 0,2 0,1\n");
}

TEST(Generator, MeetsTheOptions) {
    GeneratorOptions options = smallOptions();
    options.exitSide = Side::Down;
    options.exitLeftCells = 1;
    options.hands = 1;
    options.title = "Made";
    const Generator generator(options);
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        const auto made = generator.generate(seed);
        ASSERT_TRUE(made) << seed;
        const Level& level = made->level;
        // The reader must accept the generated level and return an equal one, so nothing the
        // generator sets may be lost in the text form.
        EXPECT_EQ(LevelReader::parse(LevelWriter::write(level), "made.level"), level);
        EXPECT_EQ(level.width, 5);
        EXPECT_EQ(level.height, 6);
        EXPECT_EQ(level.holes.size(), 2u);
        EXPECT_EQ(level.exitLeft.size(), 1u);
        EXPECT_EQ(level.exitSide, Side::Down);
        EXPECT_EQ(level.hands, 1);
        EXPECT_EQ(level.title, "Made");
        ASSERT_EQ(level.snakes.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // Variants count from 1 in list order, so index 0 holds variant 1.
            EXPECT_EQ(level.snakes[i].variant, i + 1);
            EXPECT_GE(level.snakes[i].cells.size(), 3u);
            EXPECT_LE(level.snakes[i].cells.size(), 5u);
        }
        // Solving the level afresh checks the par that the generator reports against a separate
        // search, not just against its own record.
        const SolveResult solution = Solver().solve(level);
        ASSERT_TRUE(solution.solved());
        EXPECT_EQ(solution.par, made->solution.par);
        EXPECT_GE(solution.par, 10);
        const SearchSpace space(level);
        // The detour is how far the par exceeds the search's estimate from the start position: a
        // par of 12 with an estimate of 9 gives 3.
        EXPECT_EQ(made->detour, solution.par - space.estimate(space.start()));
        EXPECT_GE(made->detour, 2);
    }
}

TEST(Generator, MeetsADeadEndShare) {
    GeneratorOptions options = smallOptions();
    options.snakes = 1;
    // The par and detour demands of smallOptions are relaxed here, leaving the dead-end share as
    // the main demand on a single snake.
    options.minPar = 4;
    options.minDetour = 0;
    options.minDeadEndShare = 0.05;
    const auto made = Generator(options).generate(7);
    ASSERT_TRUE(made);
    // The share means something only for a fully walked space: an exploration that stops at its
    // limit reports no dead ends.
    EXPECT_TRUE(made->space.complete);
    EXPECT_GE(made->space.deadEndShare(), 0.05);
}

TEST(Generator, ReportsOptionsNoLevelCanMeet) {
    GeneratorOptions options = smallOptions();
    // This contradicts the minimum par of 10 from smallOptions. The constructor still accepts the
    // pair, and the failure comes back as an empty result from generate, not as an exception.
    options.maxPar = 1;
    options.attempts = 2;
    options.climbSteps = 20;
    EXPECT_FALSE(Generator(options).generate(1).has_value());
}

TEST(Generator, RefusesImpossibleOptions) {
    // Each call changes a fresh copy of valid options, so the throw is due to that change alone.
    // It must come from the constructor, since generate is never called.
    const auto refused = [](auto change) {
        GeneratorOptions options = smallOptions();
        change(options);
        EXPECT_THROW(Generator{options}, std::invalid_argument);
    };
    // Six snakes of 3 cells need only 18 of the 28 free cells, so this is refused by a limit on
    // the count, not for lack of room.
    refused([](GeneratorOptions& o) { o.snakes = 6; });
    refused([](GeneratorOptions& o) { o.snakes = 0; });
    refused([](GeneratorOptions& o) { o.minLength = 2; });
    refused([](GeneratorOptions& o) { o.maxLength = 19; });
    refused([](GeneratorOptions& o) { o.minLength = 5, o.maxLength = 4; });
    refused([](GeneratorOptions& o) { o.width = 65; });
    // Leaves 5 free cells, while three snakes of at least 3 cells need 9.
    refused([](GeneratorOptions& o) { o.holes = 25; });
}

}  // namespace
}  // namespace levels
