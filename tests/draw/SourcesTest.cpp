// The draw lists are the one frame description of every front end, so
// src/draw includes only the standard library, glm, the engine, the look
// vocabulary and itself: no renderer, no window, no browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool allowed(const std::string& included) {
    if (included.front() == '"') {
        for (const char* folder : {"\"draw/", "\"engine/", "\"look/"})
            if (included.starts_with(folder)) return true;
        return false;
    }
    if (included.starts_with("<glm/")) return true;
    // A standard header: a plain name, no folder, no extension.
    return included.find_first_of("./") == std::string::npos;
}

TEST(DrawSources, IncludeNothingOfARendererOrABrowser) {
    const std::filesystem::path folder = std::filesystem::path(SNAKEGRID_SOURCE_DIR) / "src/draw";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        ++files;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            const std::size_t at = line.find("#include");
            if (at == std::string::npos) continue;
            const std::size_t start = line.find_first_of("<\"", at);
            ASSERT_NE(start, std::string::npos) << entry.path() << ": " << line;
            const std::string included = line.substr(start);
            EXPECT_TRUE(allowed(included)) << entry.path().filename() << " includes " << included;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
