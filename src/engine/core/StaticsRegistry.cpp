/*
 * Readers and resets sit in two parallel vectors that are appended to and replaced together, so an
 * index found in one holds for the other.
 */
#include "engine/core/StaticsRegistry.h"

namespace engine {

void StaticsRegistry::add(std::string name, Reader reader, Reset reset) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == name) {
            entries_[i].second = std::move(reader);
            resets_[i] = std::move(reset);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(reader));
    resets_.push_back(std::move(reset));
}

void StaticsRegistry::resetAll() const {
    for (const Reset& reset : resets_) {
        // An empty reset is skipped, because calling an empty std::function throws.
        if (reset) reset();
    }
}

}  // namespace engine
