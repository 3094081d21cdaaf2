// One shared object opened with dlopen and closed with it: the engine's
// optional parts (video, downloads) live in modules of their own so that the
// game starts without loading their libraries. A module is opened by an
// absolute path only, with every symbol bound at once; it stays mapped after
// closing, so that code it handed out (and the libraries it brought, which do
// not all unload cleanly) outlive the handle safely.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class LoadableModule {
public:
    // Opens `path`; on failure isOpen() is false and error() holds dlerror's text.
    explicit LoadableModule(const std::filesystem::path& path);
    ~LoadableModule();
    LoadableModule(LoadableModule&& other) noexcept;
    LoadableModule& operator=(LoadableModule&& other) noexcept;
    LoadableModule(const LoadableModule&) = delete;
    LoadableModule& operator=(const LoadableModule&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // Why the last open or look-up failed.
    const std::string& error() const { return error_; }
    // The address of `name`, or nullptr (error() says why).
    void* symbol(const char* name);

private:
    void close();

    std::filesystem::path path_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
