/*
 * Builds the bracketed text of a vector from its components, each formatted by one shared helper.
 */
#include "engine/core/VectorText.h"

#include <cstdio>

namespace engine {

namespace {

std::string oneDecimal(float value) {
    // The largest float prints 39 digits before the point, so 64 characters suffice.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string vectorText(glm::vec2 value) {
    return "(" + oneDecimal(value.x) + ", " + oneDecimal(value.y) + ")";
}

std::string vectorText(glm::vec3 value) {
    return "(" + oneDecimal(value.x) + ", " + oneDecimal(value.y) + ", " + oneDecimal(value.z) +
           ")";
}

}  // namespace engine
