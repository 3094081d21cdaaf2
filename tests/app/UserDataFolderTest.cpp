#include "app/UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace app {
namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        set(value);
    }
    ~ScopedVariable() { set(saved_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void set(const std::optional<std::string>& value) {
        value ? setenv(name_, value->c_str(), 1) : unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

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
    const ScopedVariable home("HOME", "/home/player");
    ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    for (const auto& row : cases) {
        dataHome.set(row.dataHome);
        EXPECT_EQ(UserDataFolder::path(), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace app
