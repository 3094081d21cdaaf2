/*
 * Runs the command named by the first word and returns the exit status: 0 when all went well, 1
 * when a level or the work failed, 2 for wrong usage. Each command reads its options from
 * Arguments, and bad ones reach run() as std::invalid_argument, which answers with the usage text.
 * Levels come in through LevelReader, and a LevelError is reported for its file. The solve and
 * generate commands write their result to `out` and their figures to `err`, so the result can be
 * used on its own.
 */
#include "levels/LevelsTool.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "levels/Generator.h"
#include "levels/GeneratorArguments.h"
#include "levels/LevelError.h"
#include "levels/LevelMeter.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/PackBuilder.h"
#include "levels/RepeatFinder.h"
#include "levels/Solver.h"
#include "levels/StatsReport.h"

namespace levels {

namespace {

namespace fs = std::filesystem;

constexpr const char* usageText =
    "usage: snakegrid-levels check [--max-states N] DIR|FILE...\n"
    "       snakegrid-levels solve [--max-states N] FILE\n"
    "       snakegrid-levels generate --seed N [--difficulty 1-10] [--size WxH] [--snakes K]\n"
    "                        [--holes N] [--exit-side SIDE] [--exit-left N] [--min-length N]\n"
    "                        [--max-length N] [--min-par N] [--max-par N] [--min-detour N]\n"
    "                        [--dead-ends SHARE] [--branching MEAN] [--hands N] [--title TEXT]\n"
    "                        [--attempts N] [--max-states N]\n"
    "       snakegrid-levels stats [--bands N] [--max-states N] [--threads N] DIR|FILE...\n"
    "       snakegrid-levels pack DIR [--first N] [--last N] [--threads N]\n";

// "001" for levels/001.level, the file name for anything else.
std::string labelOf(const std::string& path) {
    const fs::path file(path);
    const std::string stem = file.stem().string();
    // Exactly three digits count as a number: `012.level` becomes `012`, while `12.level` and
    // `012.txt` keep their full names.
    const bool numbered = stem.size() == 3 && std::all_of(stem.begin(), stem.end(), [](char c) {
                              return c >= '0' && c <= '9';
                          });
    return numbered && file.extension() == ".level" ? stem : file.filename().string();
}

std::vector<std::string> levelFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".level") {
            files.push_back(entry.path().string());
        }
    }
    // A directory is listed in no particular order, so sorting is what makes reports and repeat
    // checks the same on each run. Names compare as text, which puts 010 after 009 only because of
    // the leading zeros.
    std::sort(files.begin(), files.end());
    return files;
}

int threadsOf(const Arguments& arguments) {
    const auto threads = arguments.number("threads", 1, 256);
    // The number of hardware threads may be reported as 0 when it is unknown; at least one worker
    // is needed to do the work.
    return threads ? static_cast<int>(*threads)
                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::size_t stateLimitOf(const Arguments& arguments) {
    const auto limit = arguments.number("max-states", 1, 1'000'000'000);
    return limit ? static_cast<std::size_t>(*limit) : Solver::defaultStateLimit;
}

std::string failureOf(const SolveResult& result) {
    // Giving up means the state limit ended the search, so the level may still have a solution;
    // the other message says that there is none.
    if (result.outcome == SolveResult::Outcome::GaveUp) {
        return "gave up after " + std::to_string(result.states) + " states";
    }
    return "unsolvable (" + std::to_string(result.states) + " states searched)";
}

std::string repeatText(const RepeatFinder::Repeat& repeat) {
    // With no added snakes the level is the earlier one in another form; otherwise it is the
    // earlier one with the listed snakes put in.
    if (repeat.added.empty()) {
        return repeat.earlier + " (turned, mirrored, moved or with snakes renumbered)";
    }
    std::string snakes;
    for (const int variant : repeat.added) {
        // The separator goes before each variant but the first: 2 and 4 give "2, 4".
        snakes += (snakes.empty() ? "" : ", ") + std::to_string(variant);
    }
    const bool one = repeat.added.size() == 1;
    return repeat.earlier + (one ? " plus snake " : " plus snakes ") + snakes +
           (one ? ", which only adds its own steps" : ", which only add their own steps");
}

}  // namespace

LevelsTool::LevelsTool(std::ostream& out, std::ostream& err) : out(out), err(err) {}

// Dispatches on the first word and passes on the rest. Each command lists the option names it
// takes.
int LevelsTool::run(const std::vector<std::string>& words) {
    if (words.empty()) return usage("missing command");
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    try {
        if (command == "check") return check(Arguments(rest, {"max-states"}));
        if (command == "solve") return solve(Arguments(rest, {"max-states"}));
        if (command == "generate") return generate(Arguments(rest, GeneratorArguments::names()));
        if (command == "stats") return stats(Arguments(rest, {"bands", "max-states", "threads"}));
        if (command == "pack") return pack(Arguments(rest, {"first", "last", "threads"}));
        if (command == "--help" || command == "help") {
            out << usageText;
            return 0;
        }
    } catch (const std::invalid_argument& problem) {
        return usage(problem.what());
    }
    return usage("unknown command '" + command + "'");
}

int LevelsTool::usage(const std::string& problem) {
    err << "snakegrid-levels: " << problem << '\n' << usageText;
    return 2;
}

int LevelsTool::check(const Arguments& arguments) {
    if (arguments.plain().empty()) return usage("check: name at least one folder or file");
    const std::size_t stateLimit = stateLimitOf(arguments);
    bool allFine = true;
    // One finder serves all paths, so a level is also compared with those from folders named
    // earlier.
    RepeatFinder repeats;
    for (const std::string& path : arguments.plain()) {
        for (const std::string& file : filesOf({path}, allFine)) {
            // checkFile stands first so that it runs for each file even after a failure; with the
            // operands swapped, the first failure would skip all later files.
            allFine = checkFile(file, stateLimit, repeats) && allFine;
        }
    }
    return allFine ? 0 : 1;
}

// The files named, a folder standing for its `*.level` files in name order; an
// empty folder is reported and clears `allFine`.
std::vector<std::string> LevelsTool::filesOf(const std::vector<std::string>& paths, bool& allFine) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // The overload with an error code does not throw for a path that cannot be looked up. Such
        // a path is kept as a file, and reading it then reports the problem.
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        const std::vector<std::string> inFolder = levelFiles(path);
        if (inFolder.empty()) {
            out << path << " FAIL no .level files in the folder\n";
            allFine = false;
        }
        // Files keep the order of the paths given, and only those within a folder are sorted.
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

// Prints one line for the file and returns whether it passed: it must be readable, solvable within
// the limit and no repeat of an earlier one.
bool LevelsTool::checkFile(const std::string& path, std::size_t stateLimit, RepeatFinder& repeats) {
    const std::string label = labelOf(path);
    try {
        const Level level = LevelReader::readFile(path);
        const SolveResult result = Solver(stateLimit).solve(level);
        if (!result.solved()) {
            out << label << " FAIL " << failureOf(result) << '\n';
            return false;
        }
        // Only solved levels get this far, since the finder also takes the par. The earlier of two
        // alike levels passes and the later one fails.
        if (const auto repeat = repeats.add(path, level, result.par)) {
            out << label << " FAIL " << path << " repeats " << repeatText(*repeat) << '\n';
            return false;
        }
        out << label << " ok par=" << result.par << " states=" << result.states << '\n';
        return true;
    } catch (const LevelError& error) {
        // The error is handled here, per file, so one broken level does not end the check of the
        // others.
        out << label << " FAIL " << error.what() << '\n';
        return false;
    }
}

int LevelsTool::solve(const Arguments& arguments) {
    if (arguments.plain().size() != 1) return usage("solve: name exactly one level file");
    const std::size_t stateLimit = stateLimitOf(arguments);
    try {
        const Level level = LevelReader::readFile(arguments.plain()[0]);
        const SolveResult result = Solver(stateLimit).solve(level);
        if (!result.solved()) {
            err << arguments.plain()[0] << ": " << failureOf(result) << '\n';
            return 1;
        }
        for (const SolveStep& step : result.steps) {
            // One line per step, such as "snake 2 to 4,5": the snake's variant and the cell of the
            // step.
            out << "snake " << step.variant << " to " << step.cell.x << ',' << step.cell.y << '\n';
        }
        err << "par=" << result.par << " states=" << result.states << '\n';
        return 0;
    } catch (const LevelError& error) {
        err << error.what() << '\n';
        return 1;
    }
}

int LevelsTool::generate(const Arguments& arguments) {
    if (!arguments.plain().empty()) {
        return usage("generate: unexpected word '" + arguments.plain()[0] + "'");
    }
    const auto seed = arguments.number("seed", 0, INT64_MAX);
    // The test is on the optional and not on its value, so seed 0 is accepted.
    if (!seed) return usage("generate: --seed N is required");
    const GeneratorOptions options = GeneratorArguments::read(arguments);
    const std::optional<GeneratedLevel> made =
        Generator(options).generate(static_cast<std::uint64_t>(*seed));
    // Running out of attempts is a normal result and not wrong usage, so it returns 1 without the
    // usage text.
    if (!made) {
        err << "snakegrid-levels: no level met the options in " << options.attempts
            << " attempts of seed " << *seed << '\n';
        return 1;
    }
    // Only the level text goes to `out`, which can therefore be saved as a level file as it is.
    out << LevelWriter::write(made->level);
    err << "par=" << made->solution.par << " detour=" << made->detour
        << " states=" << made->solution.states << " attempt=" << made->attempt;
    // The figures of the space are printed only when it was covered completely.
    if (made->space.complete) {
        err << " positions=" << made->space.positions << " dead-ends=" << made->space.deadEnds
            << " branching=" << made->space.branching;
    }
    err << '\n';
    return 0;
}

int LevelsTool::stats(const Arguments& arguments) {
    if (arguments.plain().empty()) return usage("stats: name at least one folder or file");
    const auto bands = arguments.number("bands", 1, LevelPack::size);
    const auto limit = arguments.number("max-states", 1, 1'000'000'000);
    const LevelMeter meter(limit ? static_cast<std::size_t>(*limit)
                                 : LevelMeter::defaultPositionLimit);
    bool allFine = true;
    const std::vector<std::string> files = filesOf(arguments.plain(), allFine);
    // Both lists get their full size before the threads start and are not resized later, so
    // workers can write to their own elements without a lock.
    std::vector<StatsReport::Entry> entries(files.size());
    std::vector<std::string> problems(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter hands out each index once. With 3 files and 2 workers, the indices 0,
        // 1 and 2 are shared out as workers come free, and each worker stops at its first index of
        // 3 or more.
        for (std::size_t i = next++; i < files.size(); i = next++) {
            entries[i].label = labelOf(files[i]);
            try {
                entries[i].stats = meter.measure(LevelReader::readFile(files[i]));
            } catch (const LevelError& error) {
                // The message is kept for the loop after the threads, where an empty string means
                // that the file was read and measured.
                problems[i] = error.what();
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < threadsOf(arguments); ++i) workers.emplace_back(work);
    // The results may be read only once all workers are done.
    for (std::thread& worker : workers) worker.join();
    // Printing after the threads keeps the lines in file order, whichever worker finished first.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!problems[i].empty()) {
            out << entries[i].label << " FAIL " << problems[i] << '\n';
        } else {
            StatsReport::writeLevel(out, entries[i]);
        }
        // A level that was read but not solved gets its line of figures and still makes the status
        // 1.
        allFine = allFine && problems[i].empty() && entries[i].stats.solved;
    }
    if (bands) StatsReport::writeBands(out, entries, static_cast<int>(*bands));
    return allFine ? 0 : 1;
}

int LevelsTool::pack(const Arguments& arguments) {
    if (arguments.plain().size() != 1) return usage("pack: name the folder to write");
    // Without options the range is the whole pack, 1 to LevelPack::size.
    const int first = static_cast<int>(arguments.number("first", 1, LevelPack::size).value_or(1));
    const int last =
        static_cast<int>(arguments.number("last", 1, LevelPack::size).value_or(LevelPack::size));
    if (first > last) return usage("pack: --first comes after --last");
    const int threads = threadsOf(arguments);
    try {
        // The build is given only the last level, and the first one matters just for writing:
        // `--first 10 --last 12` builds with 12 and writes with 10 and 12.
        const auto pack = PackBuilder::build(last, threads);
        PackBuilder::write(pack, arguments.plain()[0], first, last, out);
    } catch (const std::runtime_error& problem) {
        err << "snakegrid-levels: " << problem.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace levels
