/*
 * Checks that the data folder is "snakegrid" under XDG_DATA_HOME when that is an absolute path,
 * and under .local/share in HOME when it is unset, empty or relative.
 */
#include "app/UserDataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ScopedVariable.h"

namespace app {
namespace {

TEST(UserDataFolder, FollowsTheDataHomeVariables) {
    const struct {
        const char* name;
        std::optional<std::string> dataHome;
        std::string expected;
    } cases[] = {
        {"data home set", "/data/home", "/data/home/snakegrid"},
        {"data home unset", std::nullopt, "/home/player/.local/share/snakegrid"},
        {"data home empty", "", "/home/player/.local/share/snakegrid"},
        {"data home relative", "relative/dir", "/home/player/.local/share/snakegrid"},
    };
    // Fixed for all rows, so the expected fallback does not depend on the account running the
    // test.
    const ScopedVariable home("HOME", "/home/player");
    ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    for (const auto& row : cases) {
        dataHome.set(row.dataHome);
        EXPECT_EQ(UserDataFolder::path(), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace app
