#include "levels/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "levels/DifficultyCurve.h"
#include "levels/Generator.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/RepeatFinder.h"
#include "levels/Solver.h"

namespace levels {

namespace {

constexpr int seedsPerLevel = 50;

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
    const double position =
        static_cast<double>(number - tutorialLevels - 1) / (LevelPack::size - tutorialLevels - 1);
    GeneratorOptions options = DifficultyCurve::at(position);
    options.exitSide = allSides[number % 4];
    if (number % 23 == 11) options.exitLeftCells = 1;
    options.title = titleFor(number);
    return options;
}

// Distinct for every level: 25 adjectives cycle within each run of 25 levels
// while the noun changes between runs.
std::string PackBuilder::titleFor(int number) {
    if (number >= 1 && number <= tutorialLevels) return tutorialTitles[number - 1];
    const int index = number - 1;
    return std::string(adjectives[(index * 7) % 25]) + " " + nouns[(index / 25) % 12];
}

std::vector<GeneratedLevel> PackBuilder::build(int last, int threads) {
    std::vector<Made> made(static_cast<std::size_t>(std::max(last, 0)));
    std::atomic<int> next{1};
    std::vector<std::string> failures(made.size());
    const auto work = [&] {
        for (int number = next++; number <= last; number = next++) {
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
    // A level that repeats an earlier one moves on to its next seed round; this
    // pass runs in level order, so the pack is the same for any thread count.
    RepeatFinder repeats;
    std::vector<GeneratedLevel> pack;
    for (int number = 1; number <= last; ++number) {
        Made& entry = made[number - 1];
        while (repeats.add(std::to_string(number), entry.level.level, entry.level.solution.par)) {
            entry = make(number, entry.round + 1);
        }
        pack.push_back(std::move(entry.level));
    }
    return pack;
}

PackBuilder::Made PackBuilder::make(int number, int round) {
    if (number <= tutorialLevels) {
        if (round > 0)
            throw std::runtime_error("pack level " + std::to_string(number) + ": repeated");
        return {tutorial(number), 0};
    }
    const Generator generator(optionsFor(number));
    for (; round < seedsPerLevel; ++round) {
        auto candidate = generator.generate(static_cast<std::uint64_t>(number) * 1000 + round);
        if (candidate) return {std::move(*candidate), round};
    }
    throw std::runtime_error("pack level " + std::to_string(number) +
                             ": no generated level met its options");
}

GeneratedLevel PackBuilder::tutorial(int number) {
    GeneratedLevel result;
    result.level = LevelReader::parse(tutorialText[number - 1], "tutorial");
    result.level.title = titleFor(number);
    result.solution = Solver().solve(result.level);
    return result;
}

void PackBuilder::write(const std::vector<GeneratedLevel>& pack, const std::string& folder,
                        int first, int last, std::ostream& log) {
    std::filesystem::create_directories(folder);
    for (int number = first; number <= last; ++number) {
        const GeneratedLevel& entry = pack.at(static_cast<std::size_t>(number - 1));
        char name[16];
        std::snprintf(name, sizeof name, "%03d", number);
        const std::filesystem::path target =
            std::filesystem::path(folder) / (std::string(name) + ".level");
        const std::filesystem::path partial = target.string() + ".partial";
        {
            std::ofstream file(partial, std::ios::binary);
            file << LevelWriter::write(entry.level);
            if (!file.flush()) throw std::runtime_error(partial.string() + ": cannot write");
        }
        std::filesystem::rename(partial, target);
        log << name << " par=" << entry.solution.par << " detour=" << entry.detour
            << " snakes=" << entry.level.snakes.size() << " size=" << entry.level.width << 'x'
            << entry.level.height << " states=" << entry.solution.states << '\n';
    }
}

}  // namespace levels
