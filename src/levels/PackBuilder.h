// Builds the level pack: three hand-made tutorial levels, then generated levels
// along the difficulty curve, each unlike every level before it.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "levels/GeneratedLevel.h"
#include "levels/GeneratorOptions.h"

namespace levels {

class PackBuilder {
public:
    static constexpr int packSize = 275;
    static constexpr int tutorialLevels = 3;

    // Level `number` (1..275). Levels are made in order, so asking for one makes
    // every level before it as well. Throws std::runtime_error if one cannot be made.
    const GeneratedLevel& level(int number);
    // Writes levels first..last as FOLDER/NNN.level and one line per level to `log`.
    void write(const std::string& folder, int first, int last, std::ostream& log);

    static GeneratorOptions optionsFor(int number);
    static std::string titleFor(int number);

private:
    GeneratedLevel make(int number);
    static GeneratedLevel tutorial(int number);
    static std::string signatureOf(const Level& level);

    std::vector<GeneratedLevel> made;
    std::set<std::string> signatures;
};

}  // namespace levels
