// A scratch folder for one fuzz process, emptied before each input and removed
// at exit, so that no input sees what an earlier one left behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz {

class FuzzFolder {
public:
    explicit FuzzFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("snakegrid-fuzz-" + name + "-" + std::to_string(::getpid()))) {}
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // The folder, empty.
    const std::filesystem::path& fresh() {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        return path_;
    }

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
