/*
 * Adds named readers or replaces them in place, so entries keep the order of their first
 * registration.
 */
#include "engine/StaticsRegistry.h"

namespace engine {

void StaticsRegistry::add(std::string name, Reader reader) {
    for (auto& entry : entries_) {
        if (entry.first == name) {
            entry.second = std::move(reader);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(reader));
}

}  // namespace engine
