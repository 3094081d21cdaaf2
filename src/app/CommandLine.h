// Reads snakegrid's command line into Options and holds its usage text.
// Options take "--name value" or "--name=value"; every option may be given once.
#pragma once

#include "app/Options.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A bad option; what() is one line such as
// `snakegrid: --fps: expected a positive number, got "abc"`.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // argv as main() receives it; argv[0], the program name, is skipped.
    static Options parse(int argc, const char* const* argv);
    // The arguments after the program name.
    static Options parse(const std::vector<std::string>& arguments);

    static std::string usageText();

private:
    explicit CommandLine(const std::vector<std::string>& arguments) : arguments(arguments) {}

    Options parseAll();
    void parseArgument(const std::string& argument);
    std::string takeValue(std::string_view name);

    const std::vector<std::string>& arguments;
    std::size_t next = 0;
    std::vector<std::string> seen;
    Options options;
};

}  // namespace app
