// The default text form of vectors in log lines: "(1.0, -2.5, 0.0)", each
// component with one decimal, separated by a comma and a space.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

std::string vectorText(glm::vec2 value);
std::string vectorText(glm::vec3 value);

}  // namespace engine
