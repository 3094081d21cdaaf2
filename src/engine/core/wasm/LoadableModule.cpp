#include "engine/core/LoadableModule.h"

#include <utility>

namespace engine {

// WASI loads no code at run time: every module is reported as not there, so
// that what it would bring (video, downloads) fails with its reason logged.
LoadableModule::LoadableModule(const std::filesystem::path& path)
    : path_(path), error_(path.string() + ": modules are not loaded in the wasm build") {}

LoadableModule::~LoadableModule() = default;

LoadableModule::LoadableModule(LoadableModule&& other) noexcept
    : path_(std::move(other.path_)), error_(std::move(other.error_)) {}

LoadableModule& LoadableModule::operator=(LoadableModule&& other) noexcept {
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
    return *this;
}

void* LoadableModule::symbol(const char*) {
    return nullptr;
}

void LoadableModule::close() {}

}  // namespace engine
