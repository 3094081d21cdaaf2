// A line drawn through world points, with a width in world units. The object's
// Look, if it has one, tells the window what the line stands for.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class LineDrawer : public Component {
public:
    float width = 0.5f;
    glm::vec4 color{1.0f};

    std::string_view typeName() const override { return "LineDrawer"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<LineDrawer>(*this);
    }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int count);
    void setPosition(int index, glm::vec3 point);
    glm::vec3 getPosition(int index) const;
    const std::vector<glm::vec3>& positions() const { return points_; }

private:
    std::vector<glm::vec3> points_;
};

}  // namespace engine
