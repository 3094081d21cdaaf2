// The `snakegrid-levels` command line: check, solve, generate, stats and pack, writing
// to the given streams and answering the exit status (0 fine, 1 failure, 2 usage).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "levels/Arguments.h"
#include "levels/RepeatFinder.h"

namespace levels {

class LevelsTool {
public:
    LevelsTool(std::ostream& out, std::ostream& err);

    // `words` are the command line without the program name.
    int run(const std::vector<std::string>& words);

private:
    int check(const Arguments& arguments);
    bool checkFile(const std::string& path, std::size_t stateLimit, RepeatFinder& repeats);
    std::vector<std::string> filesOf(const std::vector<std::string>& paths, bool& allFine);
    int solve(const Arguments& arguments);
    int stats(const Arguments& arguments);
    int generate(const Arguments& arguments);
    int pack(const Arguments& arguments);
    int usage(const std::string& problem);

    std::ostream& out;
    std::ostream& err;
};

}  // namespace levels
