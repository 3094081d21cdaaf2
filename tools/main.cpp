// snakegrid-levels: the level pack's command-line tool (check, solve, generate, pack).
#include <iostream>
#include <string>
#include <vector>

#include "levels/LevelsTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    return levels::LevelsTool(std::cout, std::cerr).run(words);
}
