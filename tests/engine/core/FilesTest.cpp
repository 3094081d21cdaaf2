// The file-system helper the wasm build shares with the desktop: what it tells
// about paths, and a removal that takes a whole tree but never follows a link
// out of it.
#include "engine/core/Files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks path queries, folder making, tree removal, the choice of the temporary folder and path
// joining. Each fixture test works in a root folder named after the process id, which is cleared
// first in case an earlier process with the same id left one behind, and deleted at the end. The
// trees are prepared, and the results of making and removing inspected, with std::filesystem, so
// the helper is not used to judge itself.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("snakegrid-files-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(FilesTest, TellsFoldersFilesAndNothing) {
    std::ofstream(root / "file") << "x";
    fs::create_symlink(root / "file", root / "link");
    // Creating a link does not need its target to exist, so this one points to nothing.
    fs::create_symlink(root / "gone", root / "dangling");
    EXPECT_TRUE(Files::exists(root.string()));
    EXPECT_TRUE(Files::isDirectory(root.string()));
    EXPECT_TRUE(Files::exists((root / "file").string()));
    EXPECT_FALSE(Files::isDirectory((root / "file").string()));
    EXPECT_TRUE(Files::exists((root / "link").string()));
    // Queries follow links: one to a file counts as that file, and one without a target counts as
    // absent.
    EXPECT_FALSE(Files::exists((root / "dangling").string()));
    EXPECT_FALSE(Files::exists((root / "none").string()));
    EXPECT_FALSE(Files::isDirectory((root / "none").string()));
    EXPECT_TRUE(Files::isRegularFile((root / "file").string()));
    EXPECT_TRUE(Files::isRegularFile((root / "link").string()));
    EXPECT_FALSE(Files::isRegularFile(root.string()));
    EXPECT_FALSE(Files::isRegularFile((root / "dangling").string()));
}

TEST_F(FilesTest, MakeFoldersMakesEveryMissingFolder) {
    fs::create_directories(root / "a");
    Files::makeFolders((root / "a" / "b" / "c").string());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    // Folders that already exist must be accepted without an exception.
    Files::makeFolders((root / "a" / "b" / "c").string());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    std::ofstream(root / "file") << "x";
    // A file stands where a folder would be needed. The call has to return without throwing and
    // leave that file as it is.
    Files::makeFolders((root / "file" / "under").string());
    EXPECT_TRUE(fs::is_regular_file(root / "file"));
}

TEST_F(FilesTest, RemoveAllTakesTheTreeButNotWhatALinkPointsTo) {
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "kept") << "x";
    const fs::path tree = root / "tree";
    fs::create_directories(tree / "a" / "b");
    std::ofstream(tree / "a" / "b" / "file") << "x";
    std::ofstream(tree / "top") << "x";
    // The link lies inside the tree, so the removal meets it on its way down. It must delete the
    // link itself and not descend into the folder behind it.
    fs::create_directory_symlink(outside, tree / "a" / "out");
    Files::removeAll(tree.string());
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside / "kept"));
    // A missing path is no error, and a single file is removed just as a tree is.
    Files::removeAll((root / "none").string());
    std::ofstream(root / "single") << "x";
    Files::removeAll((root / "single").string());
    EXPECT_FALSE(fs::exists(root / "single"));
}

TEST_F(FilesTest, TemporaryFolderFollowsTheEnvironmentInOrder) {
    const char* names[] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};
    std::string saved[4];
    bool had[4] = {};
    // The environment is shared by the whole process, so the values are saved before being
    // cleared. The had flags keep a variable that was set but empty apart from one that was not
    // set.
    for (int i = 0; i < 4; ++i) {
        if (const char* value = std::getenv(names[i])) {
            saved[i] = value;
            had[i] = true;
        }
        unsetenv(names[i]);
    }
    EXPECT_EQ(Files::temporaryFolder(), "/tmp");
    // The variables are set from the last in order to the first. Each later one must win while
    // those behind it are still set.
    setenv("TEMPDIR", "/d", 1);
    setenv("TEMP", "", 1);
    EXPECT_EQ(Files::temporaryFolder(), "/d");
    setenv("TMP", "/b", 1);
    EXPECT_EQ(Files::temporaryFolder(), "/b");
    setenv("TMPDIR", "/a", 1);
    EXPECT_EQ(Files::temporaryFolder(), "/a");
    // The checks above are EXPECTs, which do not leave the function on failure, so the environment
    // is restored either way.
    for (int i = 0; i < 4; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

TEST(FilesJoinTest, PutsOneSlashBetween) {
    EXPECT_EQ(Files::join("a", "b"), "a/b");
    EXPECT_EQ(Files::join("a/", "b"), "a/b");
    EXPECT_EQ(Files::join("/", "b"), "/b");
    EXPECT_EQ(Files::join("", "b"), "b");
}

}  // namespace
}  // namespace engine
