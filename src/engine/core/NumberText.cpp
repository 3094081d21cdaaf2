/*
 * Shortens a number to seven significant digits: 0.35f widened to double prints as 0.35.
 */
#include "engine/core/NumberText.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string numberText(double value) {
    if (value == 0.0) return "0";  // also turns -0 into 0
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

}  // namespace engine
