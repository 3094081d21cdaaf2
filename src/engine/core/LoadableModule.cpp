/*
 * Opens a shared object, looks up symbols in it and keeps the text of the last failure. The handle
 * has one owner at a time: a move empties the source, so only the new owner closes it.
 */
#include "engine/core/LoadableModule.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

namespace {

std::string lastDlError(const char* fallback) {
    // dlerror gives null when no error is pending, and a std::string must not be built from null.
    const char* text = dlerror();
    return text ? text : fallback;
}

}  // namespace

LoadableModule::LoadableModule(const std::filesystem::path& path) : path_(path) {
    if (!path.is_absolute()) {
        error_ = path.string() + ": not an absolute path";
        return;
    }
    // Clears an older error, so that the text read after a failure belongs to this open.
    dlerror();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) error_ = lastDlError("cannot open the module");
}

LoadableModule::~LoadableModule() {
    close();
}

LoadableModule::LoadableModule(LoadableModule&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, nullptr)),
      error_(std::move(other.error_)) {}

LoadableModule& LoadableModule::operator=(LoadableModule&& other) noexcept {
    // Without this check a self-move would close the module it is meant to keep.
    if (this == &other) return *this;
    close();
    path_ = std::move(other.path_);
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
    return *this;
}

void* LoadableModule::symbol(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) error_ = lastDlError("symbol not found");
    return address;
}

void LoadableModule::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace engine
