// Random boards for the generator: holes, an exit on an edge, exit-left cells and
// snakes as random walks; and the small random changes the generator tries.
#pragma once

#include <cstddef>
#include <optional>

#include "levels/GeneratorOptions.h"
#include "levels/Level.h"
#include "levels/Random.h"

namespace levels {

class RandomLayout {
public:
    explicit RandomLayout(const GeneratorOptions& options);

    // Nothing when the draw could not fit everything on the board.
    std::optional<Level> fresh(Random& random) const;
    // `level` with one thing changed: a snake redrawn, grown or shortened, a hole
    // or the exit moved. The result may break a rule; the caller checks it.
    Level changed(Random& random, Level level) const;

private:
    bool placeHoles(Random& random, Level& level) const;
    bool placeExit(Random& random, Level& level) const;
    void placeExitLeft(Random& random, Level& level) const;
    bool placeSnake(Random& random, Level& level, int variant, std::size_t at) const;
    void redrawSnake(Random& random, Level& level) const;
    void growTail(Random& random, Level& level) const;
    void shortenTail(Random& random, Level& level) const;
    void moveHole(Random& random, Level& level) const;
    static bool connected(const Level& level);
    static bool freeFor(const Level& level, Cell cell);

    GeneratorOptions options;
};

}  // namespace levels
