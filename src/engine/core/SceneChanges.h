// Tells the window what changed since it last looked, so that a frame in
// which nothing visible changed costs no drawing: one counter for anything
// drawn that moved or looks different (transforms, lines, animation flags,
// pressed buttons), another for objects that came, went, were shown, hidden,
// enabled or disabled. Widget fields are plain data the window compares itself.
#pragma once

#include <cstdint>

namespace engine {

class SceneChanges {
public:
    void noteLook() { ++looks_; }
    void noteStructure() {
        ++structure_;
        ++looks_;
    }
    // Both grow by at least one with every change of their kind.
    std::uint64_t looks() const { return looks_; }
    std::uint64_t structure() const { return structure_; }

private:
    std::uint64_t looks_ = 0;
    std::uint64_t structure_ = 0;
};

}  // namespace engine
