// Debug lines drawn for one frame in the development view; they have no
// effect on play. The runtime clears them at the start of every frame.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};
};

class DebugDraw {
public:
    void line(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
        lines_.push_back({from, to, color});
    }
    const std::vector<DebugLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<DebugLine> lines_;
};

}  // namespace engine
