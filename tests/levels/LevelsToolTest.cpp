// The snakegrid-levels commands run in-process: their output lines and their exit
// status for good levels, bad levels and bad command lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelReader.h"
#include "levels/LevelsTool.h"
#include "levels/Solver.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Each call gets its own tool and streams, so two runs in one test share no output. The words
// begin with the command, without a program name.
ToolRun run(const std::vector<std::string>& words) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = LevelsTool(out, err).run(words);
    return {status, out.str(), err.str()};
}

class LevelsToolFiles : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::path(testing::TempDir()) /
                 ("levels-tool-test-" + std::to_string(getpid()) + "-" + test);
        // A process id can come round again, so a folder left by a run that died before TearDown
        // may have this name; its old levels would add lines to the output.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string put(const std::string& name, const std::string& body) {
        const fs::path path = folder / name;
        std::ofstream(path) << "snakegrid-level 1\n" << body;
        return path.string();
    }

    fs::path folder;
};

TEST_F(LevelsToolFiles, CheckReportsEachLevelAndFailsOnAnyBadOne) {
    const std::string good =
        put("001.level", "size 7 1\nexit 6,0 right\nsnake 1 2,0 1,0 0,0\nsnake 2 5,0 4,0 3,0\n");
    // The state count depends on how the solver searches, so the solver is asked for it. The par
    // follows from the level: one step for snake 2 from 5,0 to 6,0 and four for snake 1 from 2,0
    // to 6,0 make 5.
    const auto states = std::to_string(Solver().solve(LevelReader::readFile(good)).states);
    // The head at 1,0 has only its own neck at 1,1 and its own tail at 0,0 beside it. Stepping
    // onto the tail is no move, so the start is the one state searched.
    put("002.level", "size 2 3\nexit 0,2 up\nsnake 1 1,0 1,1 0,1 0,0\n");
    const std::string broken = put("broken.level", "size 4 4\nexit 3,3 up\nsnake 1 0,0 0,1 9,9\n");
    put("notes.txt", "not a level");
    const ToolRun result = run({"check", folder.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "001 ok par=5 states=" + states +
                              "\n"
                              "002 FAIL unsolvable (1 states searched)\n"
                              "broken.level FAIL " +
                              broken + ":4:17: snake 1: cell 9,9 is outside the 4x4 board\n");
}

TEST_F(LevelsToolFiles, CheckPassesWhenEveryLevelIsSolvableAndNew) {
    // Head 1,2 needs the steps to 2,2 and 3,2, a par of 2. The next level also has par 2, from 1,2
    // to 1,4, but its snake is straight and this one is bent, so neither repeats the other.
    const std::string one = put("007.level", "size 4 5\nexit 3,2 right\nsnake 1 1,2 0,2 0,1\n");
    const std::string two = put("008.level", "size 4 5\nexit 1,4 up\nsnake 1 1,2 1,1 1,0\n");
    const auto states = [](const std::string& path) {
        return std::to_string(Solver().solve(LevelReader::readFile(path)).states);
    };
    const ToolRun result = run({"check", one, two});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "007 ok par=2 states=" + states(one) + "\n008 ok par=2 states=" + states(two) + "\n");
}

TEST_F(LevelsToolFiles, CheckRefusesRepeatsNamingTheLevelRepeated) {
    const std::string first = put("001.level", "size 4 5\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2\n");
    // The first level after a half turn: on a 4x5 board x,y goes to 3-x,4-y, so the exit 0,4
    // becomes 3,0 and the head 2,4 becomes 1,0.
    const std::string turned =
        put("002.level", "size 4 5\nexit 3,0 down\nsnake 1 1,0 2,0 2,1 2,2\n");
    // Snake 1 and the exit are those of the first level. The message must name that one, not the
    // turned copy in between.
    const std::string plus = put("003.level",
                                 "size 4 5\nexit 0,4 up\nsnake 1 2,4 1,4 1,3 1,2\n"
                                 "snake 2 0,3 0,2 0,1\nsnake 3 3,1 3,0 2,0\n");
    const ToolRun result = run({"check", folder.string()});
    EXPECT_EQ(result.status, 1);
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("001 ok par=", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "002 FAIL " + turned + " repeats " + first +
                        " (turned, mirrored, moved or with snakes renumbered)");
    std::getline(lines, line);
    EXPECT_EQ(line, "003 FAIL " + plus + " repeats " + first +
                        " plus snakes 2, 3, which only add their own steps");
}

TEST_F(LevelsToolFiles, StatsPrintsALineALevelAndTheBands) {
    // The snake goes to 2,1, 3,1, 4,1 and 5,1, hence par 4. From 2,1 it can also turn into the
    // pocket at 2,0, where it is stuck. That gives six positions with one lost, and 1/6 prints as
    // 0.17.
    put("001.level",
        "size 6 2\nhole 1,0\nhole 3,0\nhole 4,0\nhole 5,0\nexit 5,1 right\n"
        "snake 1 1,1 0,1 0,0\n");
    put("002.level",
        "size 4 4\nhole 0,2\nexit 1,0 down\nsnake 1 1,3 1,2 1,1\n"
        "snake 2 2,3 2,2 2,1\n");
    put("003.level", "size 2 3\nexit 0,2 up\nsnake 1 1,0 1,1 0,1 0,0\n");
    // Three levels fall into bands of two and one. With two threads the lines must still come in
    // file order.
    const ToolRun result = run({"stats", "--bands", "2", "--threads", "2", folder.string()});
    EXPECT_EQ(result.status, 1);
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(
        line.rfind("001 snakes=1 par=4 detour=0 positions=6 lost=0.17 undecided=0 lost10=0.", 0),
        0u)
        << line;
    EXPECT_NE(line.find(" traps=1 forced=1.00 losing-first=0 out-at-once=0 difficulty="),
              std::string::npos)
        << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("002 snakes=2 par=11 detour=2 positions=", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "003 FAIL not solved");
    std::getline(lines, line);
    // The means of the first two levels: par (4 + 11) / 2 = 7.50 and, below, detour (0 + 2) / 2 =
    // 1.00.
    EXPECT_EQ(line.rfind("band 001-002 levels=2 par=7.50 positions=", 0), 0u) << line;
    EXPECT_NE(line.find(" detour=1.00 "), std::string::npos) << line;
    EXPECT_EQ(line.find(" lost=-"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("band 003-003 levels=1 par=0.00 ", 0), 0u) << line;
    // A level not walked whole has no lost share to average.
    EXPECT_NE(line.find(" lost=- "), std::string::npos) << line;
}

TEST_F(LevelsToolFiles, CheckFailsOnMissingFilesEmptyFoldersAndTheStateLimit) {
    const std::string path =
        put("009.level", "size 6 6\nexit 5,5 up\nsnake 1 0,0 1,0 2,0\nsnake 2 0,2 1,2 2,2\n");
    const fs::path empty = folder / "empty";
    fs::create_directories(empty);
    const std::string missing = (folder / "gone.level").string();
    // The limit of 5 stops the search before it has an answer, which is reported as giving up and
    // not as unsolvable. Each argument gets its line in the order given, so an early failure does
    // not hide later ones.
    const ToolRun result = run({"check", "--max-states", "5", path, empty.string(), missing});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "009 FAIL gave up after 5 states\n" + empty.string() +
                              " FAIL no .level files in the folder\n"
                              "gone.level FAIL " +
                              missing + ": cannot read: No such file or directory\n");
}

TEST_F(LevelsToolFiles, SolvePrintsOneStepPerLine) {
    // The numbers 2 and 5 show that steps name snakes by their number in the file, not by their
    // place in the list. Snake 5 blocks the corridor and has a single step to make, so the order
    // of steps is forced and the whole output can be compared.
    const std::string path =
        put("a.level", "size 7 1\nexit 6,0 right\nsnake 2 2,0 1,0 0,0\nsnake 5 5,0 4,0 3,0\n");
    const ToolRun result = run({"solve", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "snake 5 to 6,0\nsnake 2 to 3,0\nsnake 2 to 4,0\nsnake 2 to 5,0\nsnake 2 to 6,0\n");
}

TEST_F(LevelsToolFiles, SolveFailsOnUnsolvableAndBrokenLevels) {
    const std::string stuck =
        put("stuck.level", "size 2 3\nexit 0,2 up\nsnake 1 1,0 1,1 0,1 0,0\n");
    const ToolRun unsolvable = run({"solve", stuck});
    EXPECT_EQ(unsolvable.status, 1);
    EXPECT_EQ(unsolvable.out, "");
    EXPECT_EQ(unsolvable.err, stuck + ": unsolvable (1 states searched)\n");
    const std::string broken = put("broken.level", "size 4 4\n");
    const ToolRun invalid = run({"solve", broken});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, broken + ":3:1: missing the 'exit' line\n");
}

TEST(LevelsTool, GeneratePrintsALevelThatASeedRepeats) {
    const std::vector<std::string> words{"generate", "--seed",       "5", "--snakes", "2", "--size",
                                         "5x6",      "--difficulty", "2"};
    const ToolRun first = run(words);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(run(words).out, first.out);
    const Level level = LevelReader::parse(first.out, "generated");
    EXPECT_EQ(level.width, 5);
    EXPECT_EQ(level.height, 6);
    EXPECT_EQ(level.snakes.size(), 2u);
}

TEST(LevelsTool, UsageErrorsExitWithTwo) {
    // Status 2 is for a bad command line, 1 for levels that fail. A missing file gives 1 in check,
    // so getting 2 with x.level shows that the words are judged before files are read.
    const std::vector<std::vector<std::string>> misuses{
        {},
        {"dance"},
        {"check"},
        {"check", "--max-states"},
        {"check", "--max-states", "many", "x.level"},
        {"check", "--colour", "red", "x.level"},
        {"solve"},
        {"solve", "a.level", "b.level"},
        {"generate"},
        {"generate", "--seed", "-1"},
        {"generate", "--seed", "1", "--size", "10"},
        {"generate", "--seed", "1", "--snakes", "6"},
        {"generate", "--seed", "1", "--exit-side", "north"},
        {"generate", "--seed", "1", "--min-length", "9", "--max-length", "4"},
        {"generate", "--seed", "1", "--seed", "2"},
        {"generate", "--seed", "1", "extra"},
        {"stats"},
        {"stats", "--bands", "0", "x.level"},
        {"pack"},
        {"pack", "out", "--first", "9", "--last", "3"},
    };
    for (const auto& words : misuses) {
        const ToolRun result = run(words);
        EXPECT_EQ(result.status, 2) << (words.empty() ? "(nothing)" : words[0]);
        EXPECT_NE(result.err.find("usage: snakegrid-levels"), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace levels
