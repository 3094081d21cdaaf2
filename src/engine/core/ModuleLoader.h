// The engine's modules, each opened on its first use and kept open: the
// video module when the first video is decoded, the web module when the first
// download starts. A module is looked for beside the running executable, then
// in the installed module folder relative to it (../lib/snakegrid or as the
// build's install directories say), then in the build's module folder; never
// in the current directory or along a search path. A test may name a folder of its own instead (an
// absolute path). A module that cannot be opened, or lacks its entry, is tried once: the first
// caller gets the path and dlerror's text, later callers a short reminder.
// Safe to call from any thread (the video module is opened on its worker).
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LoadableModule.h"
#include "engine/core/Mutex.h"

namespace engine {

class ModuleLoader {
public:
    // An empty folder looks beside the executable, then in the installed
    // module folder, then in the build's folder.
    explicit ModuleLoader(std::filesystem::path folder = {});
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // The entry object of the module `Entry` names (Entry::moduleName,
    // Entry::entrySymbol, a function answering `const Entry*`), or nullptr
    // with `error` saying why.
    template <class Entry>
    const Entry* find(std::string& error) {
        void* entry = entryFunction(Entry::moduleName, Entry::entrySymbol, error);
        if (!entry) return nullptr;
        return reinterpret_cast<const Entry* (*)()>(entry)();
    }

    // A module linked into the program rather than opened (the wasm build
    // opens none; its host provides the web client, say): `entry` answers for
    // Entry::moduleName from then on, before any file is looked for. Call it
    // before the module's first use.
    template <class Entry>
    void provide(const Entry* (*entry)()) {
        std::lock_guard lock(mutex_);
        provided_[Entry::moduleName] = reinterpret_cast<void*>(entry);
    }

    // The files a module is looked for in, in order.
    std::vector<std::filesystem::path> candidates(const std::string& moduleName) const;

private:
    struct Slot {
        std::optional<LoadableModule> module;
        void* entry = nullptr;
        std::string failure;
    };

    void* entryFunction(const std::string& moduleName, const char* symbol, std::string& error);
    void open(Slot& slot, const std::string& moduleName, const char* symbol) const;

    std::filesystem::path folder_;
    Mutex mutex_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::map<std::string, void*, std::less<>> provided_;
};

}  // namespace engine
