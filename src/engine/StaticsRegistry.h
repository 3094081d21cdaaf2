// Cross-scene static fields of the game, registered by name so that the state
// dump can list them without the engine knowing the game's classes.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class StaticsRegistry {
public:
    using Value = std::variant<int, bool, double>;
    using Reader = std::function<Value()>;

    // Re-registering a name replaces its reader and keeps its place.
    void add(std::string name, Reader reader);
    const std::vector<std::pair<std::string, Reader>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Reader>> entries_;
};

}  // namespace engine
