/*
 * Keeps the scene entries in a map ordered by build index and finds them by index or by name,
 * answering nullptr when none matches.
 */
#include "engine/core/BuildList.h"

namespace engine {

void BuildList::add(int buildIndex, std::string name, Builder build) {
    // A second add under the same index replaces the earlier entry.
    entries_[buildIndex] = Entry{buildIndex, std::move(name), std::move(build)};
}

const BuildList::Entry* BuildList::byIndex(int buildIndex) const {
    const auto found = entries_.find(buildIndex);
    return found == entries_.end() ? nullptr : &found->second;
}

const BuildList::Entry* BuildList::byName(std::string_view name) const {
    // Goes by ascending index, so of two entries with the same name the lower index wins.
    for (const auto& [index, entry] : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace engine
