// The five snake colours, chosen to stay apart for colour-blind players
// (a palette made for that), one per variant.
#pragma once

#include <glm/vec4.hpp>

namespace scenes {

class SnakePalette {
public:
    static glm::vec4 colour(int variant);
};

}  // namespace scenes
