// The scenes the game can load: a build index, a name and the builder that
// fills a fresh scene with its objects.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Scene;

class BuildList {
public:
    using Builder = std::function<void(Scene&)>;
    struct Entry {
        int buildIndex = 0;
        std::string name;
        Builder build;
    };

    void add(int buildIndex, std::string name, Builder build);
    const Entry* byIndex(int buildIndex) const;
    const Entry* byName(std::string_view name) const;
    bool empty() const { return entries_.empty(); }

private:
    std::map<int, Entry> entries_;
};

}  // namespace engine
