#include "levels/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "levels/DifficultyCurve.h"
#include "levels/Generator.h"
#include "levels/LevelMeter.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/RepeatFinder.h"
#include "levels/Solver.h"

namespace levels {

namespace {

constexpr int seedsPerLevel = 400;

// One straight slide to the exit each: right, up, then left with both hands shown.
constexpr const char* tutorialText[PackBuilder::tutorialLevels] = {
    "snakegrid-level 1\nsize 4 5\nexit 3,2 right\nsnake 1 1,2 0,2 0,1\nhands 1\n",
    "snakegrid-level 1\nsize 4 5\nexit 1,4 up\nsnake 1 1,2 1,1 1,0\nhands 1\n",
    "snakegrid-level 1\nsize 5 6\nexit 0,3 left\nsnake 1 3,3 4,3 4,2\nhands 2\n",
};

constexpr const char* tutorialTitles[PackBuilder::tutorialLevels] = {"First Slither", "Straight Up",
                                                                     "Two Hands"};

constexpr const char* adjectives[] = {
    "Mossy",  "Quiet",  "Amber", "Crooked", "Hidden", "Silver", "Tangled", "Sunny",  "Narrow",
    "Velvet", "Frosty", "Dusty", "Copper",  "Hollow", "Lazy",   "Winding", "Golden", "Misty",
    "Rusty",  "Gentle", "Crisp", "Shady",   "Bright", "Sly",    "Twisted"};

constexpr const char* nouns[] = {"Bend",     "Burrow", "Knot",  "Garden", "Maze",   "Meadow",
                                 "Crossing", "Hollow", "Ridge", "Alley",  "Tangle", "Pass"};

}  // namespace

GeneratorOptions PackBuilder::optionsFor(int number) {
    // Runs from 0 for the first level after the tutorials to 1 for the last of the pack; the cast
    // keeps the division from truncating.
    const double position =
        static_cast<double>(number - tutorialLevels - 1) / (LevelPack::size - tutorialLevels - 1);
    GeneratorOptions options = DifficultyCurve::at(position);
    options.exitSide = allSides[number % 4];
    // Picks levels 11, 34, 57 and so on, every 23rd.
    if (number % 23 == 11) options.exitLeftCells = 1;
    options.title = titleFor(number);
    return options;
}

// Distinct for every level: 25 adjectives cycle within each run of 25 levels
// while the noun changes between runs.
std::string PackBuilder::titleFor(int number) {
    if (number >= 1 && number <= tutorialLevels) return tutorialTitles[number - 1];
    const int index = number - 1;
    // Level 30 has index 29: 203 % 25 = 3 gives "Crooked" and 29 / 25 = 1 gives "Burrow". Since 7
    // and 25 share no factor, the step visits all adjectives before repeating; the pairs start
    // over after 300 levels.
    return std::string(adjectives[(index * 7) % 25]) + " " + nouns[(index / 25) % 12];
}

std::vector<GeneratedLevel> PackBuilder::build(int last, int threads) {
    // Levels are ordered within their run, so the whole run of `last` is made.
    const int end = last < 1 ? 0 : runOf(last).second;
    std::vector<Made> made = makeAll(end, threads);
    // A level that repeats an earlier one moves on to its next seed round; this
    // pass runs in level order, so the pack is the same for any thread count.
    RepeatFinder repeats;
    for (int number = 1; number <= end; ++number) {
        Made& entry = made[number - 1];
        while (repeats.add(std::to_string(number), entry.level.level, entry.level.solution.par)) {
            entry = make(number, entry.round + 1);
        }
    }
    for (int first = tutorialLevels + 1; first <= end; first = runOf(first).second + 1) {
        orderRun(made, first, runOf(first).second, repeats);
    }
    std::vector<GeneratedLevel> pack;
    for (int number = 1; number <= last; ++number) {
        pack.push_back(std::move(made[number - 1].level));
        pack.back().level.title = titleFor(number);
    }
    return pack;
}

std::vector<PackBuilder::Made> PackBuilder::makeAll(int end, int threads) {
    std::vector<Made> made(static_cast<std::size_t>(std::max(end, 0)));
    std::atomic<int> next{1};
    std::vector<std::string> failures(made.size());
    const auto work = [&] {
        for (int number = next++; number <= end; number = next++) {
            try {
                made[number - 1] = make(number, 0);
            } catch (const std::runtime_error& problem) {
                failures[number - 1] = problem.what();
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(threads, 1); ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    for (const std::string& failure : failures) {
        if (!failure.empty()) throw std::runtime_error(failure);
    }
    return made;
}

// The levels around `number` that share its board and snake count.
std::pair<int, int> PackBuilder::runOf(int number) {
    if (number <= tutorialLevels) return {number, number};
    const auto key = [](int n) {
        const GeneratorOptions options = optionsFor(n);
        return std::tuple(options.snakes, options.width, options.height);
    };
    int first = number;
    int last = number;
    while (first - 1 > tutorialLevels && key(first - 1) == key(number)) --first;
    while (last + 1 <= LevelPack::size && key(last + 1) == key(number)) ++last;
    return {first, last};
}

// The least difficult level first, as long as its par is at least three quarters
// of the level before it; when none is, the least difficult one left takes its
// next seeds until it is (and repeats no level).
void PackBuilder::orderRun(std::vector<Made>& made, int first, int last, RepeatFinder& repeats) {
    std::vector<Made> left(made.begin() + first - 1, made.begin() + last);
    std::stable_sort(left.begin(), left.end(), [](const Made& a, const Made& b) {
        return a.stats.difficulty() < b.stats.difficulty();
    });
    const bool sameSnakes =
        made[first - 2].level.level.snakes.size() == left.front().level.level.snakes.size();
    int previous = sameSnakes ? made[first - 2].level.solution.par : 0;
    const auto fits = [&](const Made& entry) {
        return 4 * entry.level.solution.par >= 3 * previous;
    };
    for (int number = first; number <= last; ++number) {
        auto pick = std::find_if(left.begin(), left.end(), fits);
        if (pick == left.end()) {
            pick = left.begin();
            do {
                *pick = make(pick->number, pick->round + 1);
            } while (!fits(*pick) || repeats.add(std::to_string(pick->number), pick->level.level,
                                                 pick->level.solution.par));
        }
        previous = pick->level.solution.par;
        made[number - 1] = std::move(*pick);
        left.erase(pick);
    }
}

PackBuilder::Made PackBuilder::make(int number, int round) {
    if (number <= tutorialLevels) {
        if (round > 0)
            throw std::runtime_error("pack level " + std::to_string(number) + ": repeated");
        GeneratedLevel level = tutorial(number);
        const LevelStats stats = LevelMeter().measure(level.level);
        return {std::move(level), number, 0, stats};
    }
    const Generator generator(optionsFor(number));
    for (; round < seedsPerLevel; ++round) {
        auto candidate = generator.generate(static_cast<std::uint64_t>(number) * 1000 + round);
        if (!candidate) continue;
        if (runOf(number).second >= firstWithDetour &&
            LevelMeter::detourOf(candidate->level, candidate->solution.par) < 1)
            continue;
        const LevelStats stats = LevelMeter().measure(candidate->level);
        if (meetsPackGoals(number, stats)) return {std::move(*candidate), number, round, stats};
    }
    throw std::runtime_error("pack level " + std::to_string(number) +
                             ": no generated level met its options");
}

// Past the first levels every level makes the player go round, later ones hide a
// losing step along the way, and the last ones punish playing at random. A goal
// holds for the whole run a level is ordered within.
bool PackBuilder::meetsPackGoals(int number, const LevelStats& stats) {
    const int runEnd = runOf(number).second;
    if (runEnd >= firstWithDetour && stats.detour < 1) return false;
    if (runEnd >= firstWithTrap && stats.losingMovesOnSolution < 1) return false;
    return runEnd < firstLosingAtRandom || stats.randomLostShare >= 0.3;
}

GeneratedLevel PackBuilder::tutorial(int number) {
    GeneratedLevel result;
    result.level = LevelReader::parse(tutorialText[number - 1], "tutorial");
    result.level.title = titleFor(number);
    // Solved here because no generator supplies a solution, and write() logs its par and state
    // count.
    result.solution = Solver().solve(result.level);
    return result;
}

void PackBuilder::write(const std::vector<GeneratedLevel>& pack, const std::string& folder,
                        int first, int last, std::ostream& log) {
    std::filesystem::create_directories(folder);
    for (int number = first; number <= last; ++number) {
        // Level 1 sits at index 0; at() throws if the range reaches past the pack.
        const GeneratedLevel& entry = pack.at(static_cast<std::size_t>(number - 1));
        char name[16];
        std::snprintf(name, sizeof name, "%03d", number);
        const std::filesystem::path target =
            std::filesystem::path(folder) / (std::string(name) + ".level");
        // The text goes to a neighbouring name first and is renamed when complete, so a failed
        // write leaves no truncated .level file. The inner block closes the stream before the
        // rename.
        const std::filesystem::path partial = target.string() + ".partial";
        {
            std::ofstream file(partial, std::ios::binary);
            file << LevelWriter::write(entry.level);
            // Flushing brings out errors still hidden by buffering, and the stream state also
            // reveals a failed open.
            if (!file.flush()) throw std::runtime_error(partial.string() + ": cannot write");
        }
        std::filesystem::rename(partial, target);
        log << name << " par=" << entry.solution.par << " detour=" << entry.detour
            << " snakes=" << entry.level.snakes.size() << " size=" << entry.level.width << 'x'
            << entry.level.height << " states=" << entry.solution.states << '\n';
    }
}

}  // namespace levels
