// Whole-file reads with a size cap: the cap is exact, and anything that is not a
// regular file is refused without being read or waited on.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/BoundedFile.h"

namespace engine {
namespace {

// Checks whole-file reads under a byte cap, using real files in a uniquely named folder that is
// made before each test and deleted after it. The write helper puts given bytes into that folder
// and returns the path to read, while errorOf turns a thrown FileReadError into a value whose kind
// and text can be compared. The stream tests feed the reader from memory and need no folder.
class BoundedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "snakegrid-boundedfile-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the writable buffer, and folder may
        // only be set from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller reads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder;
};

FileReadError errorOf(const std::string& path, std::size_t limit) {
    try {
        BoundedFile::read(path, limit);
    } catch (const FileReadError& error) {
        return error;
    }
    // Reached only when the read threw nothing. The kind alone would match a real Unreadable
    // error, so it is the text that makes such a case fail.
    return FileReadError(FileReadError::Kind::Unreadable, "no error");
}

TEST_F(BoundedFileTest, ReadsUpToTheLimitAndRefusesOneByteMore) {
    const std::string eight = write("eight", "12345678");
    EXPECT_EQ(BoundedFile::read(eight, 8), "12345678");
    EXPECT_EQ(BoundedFile::read(write("empty", ""), 0), "");
    const FileReadError error = errorOf(eight, 7);
    EXPECT_EQ(error.kind(), FileReadError::Kind::TooLarge);
    EXPECT_STREQ(error.what(), "too large (more than 7 bytes)");
    EXPECT_STREQ(errorOf(eight, 0).what(), "too large (more than 0 bytes)");
}

TEST_F(BoundedFileTest, RefusesWhatIsNotARegularFile) {
    const std::string fifo = (folder / "fifo").string();
    // No writer ever opens this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        FileReadError::Kind kind;
        std::string reason;
    } cases[] = {
        {(folder / "missing").string(), FileReadError::Kind::Unreadable,
         "No such file or directory"},
        {folder.string(), FileReadError::Kind::NotRegular, "Is a directory"},
        {fifo, FileReadError::Kind::NotRegular, "not a regular file"},
        {"/dev/zero", FileReadError::Kind::NotRegular, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileReadError error = errorOf(c.path, BoundedFile::mebibyte);
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.what(), c.reason);
    }
}

TEST(BoundedStream, ReadsToTheEndWithinTheLimit) {
    std::istringstream nine("123456789");
    EXPECT_EQ(BoundedFile::readStream(nine, 9), "123456789");
    // 196609 bytes against a cap of 196608: only the very last byte is over.
    const std::string large(3 * 65536 + 1, 'x');
    std::istringstream over(large);
    try {
        BoundedFile::readStream(over, large.size() - 1);
        FAIL() << "no error";
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.kind(), FileReadError::Kind::TooLarge);
    }
}

TEST(BoundedStream, SizesReadAsMebibytesWhenWhole) {
    EXPECT_EQ(BoundedFile::sizeText(64 * BoundedFile::mebibyte), "64 MiB");
    EXPECT_EQ(BoundedFile::sizeText(BoundedFile::mebibyte + 1), "1048577 bytes");
}

}  // namespace
}  // namespace engine
