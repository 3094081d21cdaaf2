// The start-up line: each phase lasts from the end of the one before, in the
// order they ended.
#include "app/StartupPhases.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using std::chrono::microseconds;

TEST(StartupPhasesTest, EachPhaseRunsFromTheEndOfTheOneBefore) {
    const StartupPhases::Clock::time_point start{};
    StartupPhases phases(start);
    phases.end("runtime", start + microseconds(2'100));
    phases.end("window", start + microseconds(12'000));
    phases.end("scene", start + microseconds(12'000));
    phases.end("first frame", start + microseconds(43'060));
    EXPECT_EQ(phases.text(),
              "start-up phases: runtime 2.1 ms, window 9.9 ms, scene 0.0 ms, first frame 31.1 ms");
}

TEST(StartupPhasesTest, NoPhaseYet) {
    EXPECT_EQ(StartupPhases(StartupPhases::Clock::now()).text(), "start-up phases:");
}

}  // namespace
}  // namespace app
