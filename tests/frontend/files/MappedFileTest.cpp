// Font files are mapped whole; a file that cannot be says why, in words the
// font warning passes on.
#include "frontend/files/MappedFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace frontend {
namespace {

// Maps files from a scratch folder that is made before each test and removed after it, and
// compares either the mapped bytes or the exact error text. The process id in the folder's name
// keeps test processes running side by side out of each other's files.
class MappedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("snakegrid-mapped-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "a folder");
        // The length is given because the bytes start with a NUL, which would otherwise end the
        // string at once: 4 bytes and 6 letters make 10. The temporary stream closes with the
        // statement, so the bytes are written out before a test maps them.
        std::ofstream(folder / "font.ttf", std::ios::binary) << std::string("\0\1\0\0glyphs", 10);
        std::ofstream(folder / "empty.ttf");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(MappedFileTest, MapsTheWholeFile) {
    std::string error;
    const auto file = MappedFile::open((folder / "font.ttf").string(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()),
              std::string("\0\1\0\0glyphs", 10));
}

TEST_F(MappedFileTest, SaysWhyAFileCannotBeMapped) {
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing.ttf", "No such file or directory"},
        {"empty.ttf", "an empty file"},
        {"a folder", "not a regular file"},
    };
    for (const auto& item : cases) {
        std::string error;
        EXPECT_FALSE(MappedFile::open((folder / item.name).string(), error)) << item.name;
        EXPECT_EQ(error, item.reason) << item.name;
    }
}

}  // namespace
}  // namespace frontend
