// Whole files for tests: the fixtures kept under tests/data/ in the source
// tree, and the files a run writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of `path`; empty if it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of the fixture `name` in tests/data/.
inline std::string readTestData(const std::string& name) {
    return readFile(std::filesystem::path(SNAKEGRID_SOURCE_DIR) / "tests" / "data" / name);
}
