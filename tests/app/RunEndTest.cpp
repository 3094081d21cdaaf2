// How a run ends, the same for every runner: what stopped it gives the exit
// status and one message, and the screenshot and dump are written after it.
#include "app/RunEnd.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace app {
namespace {

// Collects what is written to std::cerr during its lifetime. The destructor puts the old buffer
// back, so the redirection ends even if the code under test throws.
class CerrCapture {
public:
    CerrCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(saved_); }
    std::string text() const { return text_.str(); }

private:
    // Must stay declared before saved_: members are initialized in this order, and the initializer
    // of saved_ already uses this stream's buffer.
    std::ostringstream text_;
    std::streambuf* saved_;
};

// The folder name holds the process id, so test processes running at the same time do not share
// files.
class RunEndTest : public ::testing::Test {
protected:
    RunEndTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("snakegrid-runend-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        runtime_.log().setKeepLines(true);
        runtime_.openPreferences((folder_ / "data").string());
    }
    ~RunEndTest() override {
        // With an error code remove_all reports failure instead of throwing, which would end the
        // program inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    engine::Runtime runtime_;
};

// The exit status separates the causes: 2 for a script or level that is wrong, 1 for a lost
// autoplay or a routine that threw. A script error is printed as it is and not logged, while the
// other two errors get the "snakegrid: " prefix and a log line. The dump is written in every row.
TEST_F(RunEndTest, WhatStopsTheRunGivesTheStatusAndOneMessage) {
    const struct {
        const char* what;
        std::function<int()> play;
        int status;
        std::string message;
        bool logged;
    } cases[] = {
        {"a normal end", [] { return 0; }, 0, "", false},
        {"a lost autoplay", [] { return 1; }, 1, "", false},
        {"a bad script", []() -> int { throw ScriptError(3, "no active button named \"Next\""); },
         2, "script:3: no active button named \"Next\"\n", false},
        {"a bad level",
         []() -> int { throw engine::SceneBuildError("levels/001.level:2: bad size"); }, 2,
         "snakegrid: levels/001.level:2: bad size\n", true},
        {"a routine that threw",
         []() -> int { throw engine::RoutineError("routine of UImanager on Canvas failed: boom"); },
         1, "snakegrid: routine of UImanager on Canvas failed: boom\n", true},
    };
    for (const auto& row : cases) {
        Options options;
        options.dumpPath = (folder_ / "dump.json").string();
        // Removes the previous row's dump, so finding one afterwards shows that this row wrote it.
        std::filesystem::remove(*options.dumpPath);
        // The rows share one runtime and its log, so only growth during the row counts.
        const std::size_t linesBefore = runtime_.log().lines().size();
        int status = -1;
        std::string message;
        {
            // The inner block ends the capture before the expectations run.
            CerrCapture capture;
            status = RunEnd::run(runtime_, options, row.play,
                                 [](const std::string&, std::string&) { return true; });
            message = capture.text();
        }
        EXPECT_EQ(status, row.status) << row.what;
        EXPECT_EQ(message, row.message) << row.what;
        EXPECT_EQ(runtime_.log().lines().size() > linesBefore, row.logged) << row.what;
        EXPECT_TRUE(std::filesystem::exists(*options.dumpPath)) << row.what;
    }
}

// A failed output raises status 0 to 1 but leaves 1 and 2 alone, so the first cause of failure
// keeps its status.
TEST_F(RunEndTest, AnOutputThatCannotBeWrittenFailsACleanRunOnly) {
    const struct {
        const char* what;
        int played;
        bool screenshotWritten;
        bool dumpWritable;
        int status;
    } cases[] = {
        {"both written", 0, true, true, 0},
        {"no screenshot", 0, false, true, 1},
        {"no dump", 0, true, false, 1},
        {"no dump after a lost autoplay", 1, true, false, 1},
        {"no dump after a bad script", 2, true, false, 2},
    };
    for (const auto& row : cases) {
        Options options;
        options.screenshotPath = (folder_ / "shot.png").string();
        // The folder "missing" is never created, so the dump file cannot be opened there.
        options.dumpPath = row.dumpWritable ? (folder_ / "dump.json").string()
                                            : (folder_ / "missing" / "dump.json").string();
        std::filesystem::remove(folder_ / "dump.json");
        std::string message;
        int status = -1;
        {
            CerrCapture capture;
            status = RunEnd::run(
                runtime_, options, [&] { return row.played; },
                [&](const std::string&, std::string& error) {
                    // Filled in even when the callback reports success, in which case no
                    // screenshot message may appear.
                    error = "No space left on device";
                    return row.screenshotWritten;
                });
            message = capture.text();
        }
        EXPECT_EQ(status, row.status) << row.what;
        EXPECT_EQ(message.find("cannot write the screenshot to") != std::string::npos,
                  !row.screenshotWritten)
            << row.what;
        EXPECT_EQ(message.find("cannot write the state dump to") != std::string::npos,
                  !row.dumpWritable)
            << row.what;
        // The dump is written after a failed screenshot.
        EXPECT_EQ(std::filesystem::exists(folder_ / "dump.json"), row.dumpWritable) << row.what;
    }
}

}  // namespace
}  // namespace app
