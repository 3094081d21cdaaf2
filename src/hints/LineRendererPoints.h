// Keeps the line drawer of its object running through a list of objects, so
// the line follows them as they move.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class LineDrawer;
class SceneObject;
}  // namespace engine

class LineRendererPoints : public engine::Component {
public:
    std::vector<engine::SceneObject*> Points;

    std::string_view typeName() const override { return "LineRendererPoints"; }
    void setUp() override;
    void tick() override;

private:
    engine::LineDrawer* Lr = nullptr;
};
