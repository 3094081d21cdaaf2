/*
 * Turns a position on the curve into generator options by rounding a straight line between an easy
 * and a hard value, with the snake count set in bands.
 */
#include "levels/DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

int blend(double position, int easy, int hard) {
    // Halfway from 4 to 9 is 4 + round(2.5) = 7, as lround rounds halves away from zero.
    return easy + static_cast<int>(std::lround(position * (hard - easy)));
}

int snakesAt(double position) {
    if (position < 0.04) return 1;
    if (position < 0.14) return 2;
    if (position < 0.34) return 3;
    if (position < 0.60) return 4;
    return 5;
}

}  // namespace

GeneratorOptions DifficultyCurve::at(double position) {
    const double t = std::clamp(position, 0.0, 1.0);
    GeneratorOptions options;
    options.snakes = snakesAt(t);
    options.width = blend(t, 4, 9);
    options.height = blend(t, 5, 12);
    options.holes = blend(t, 0, 6);
    options.minLength = blend(t, 3, 5);
    options.maxLength = blend(t, 4, 12);
    options.minPar = blend(t, 3, 36);
    options.minDetour = blend(t, 1, 12);
    options.solverLimit = 60'000;
    return options;
}

GeneratorOptions DifficultyCurve::forDifficulty(int difficulty) {
    // Difficulty 1 maps to 0 and 10 to 1; 3 gives 2 / 9, about 0.22, hence three snakes.
    return at((std::clamp(difficulty, 1, 10) - 1) / 9.0);
}

}  // namespace levels
