// Cross-scene static fields of the game, registered by name with a reader and
// a reset, so that the state dump can list them and a test can start them
// afresh as a new process would, without the engine knowing the game's classes.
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
    // Sets the static back to the value it has when the program starts.
    using Reset = std::function<void()>;

    // Re-registering a name replaces its reader and reset and keeps its place.
    void add(std::string name, Reader reader, Reset reset);
    const std::vector<std::pair<std::string, Reader>>& entries() const { return entries_; }
    // Resets every registered static, in registration order.
    void resetAll() const;

private:
    std::vector<std::pair<std::string, Reader>> entries_;
    std::vector<Reset> resets_;  // one per entry, at the same place
};

}  // namespace engine
