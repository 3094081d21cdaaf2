// The generator options for a point on the difficulty curve, from 0 (the first
// levels after the tutorial) to 1 (the hardest of the pack).
#pragma once

#include "levels/GeneratorOptions.h"

namespace levels {

class DifficultyCurve {
public:
    static GeneratorOptions at(double position);
    // `--difficulty D` of the command line: 1 (easy) to 10 (hardest).
    static GeneratorOptions forDifficulty(int difficulty);
};

}  // namespace levels
