// Keeps the two ends of its object's line drawer on two objects.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class LineDrawer;
class SceneObject;
}  // namespace engine

class LineRendererPath : public engine::Component {
public:
    engine::SceneObject* origin = nullptr;
    engine::SceneObject* Destination = nullptr;

    std::string_view typeName() const override { return "LineRendererPath"; }
    void setUp() override;
    void tick() override;

private:
    engine::LineDrawer* Lr = nullptr;
};
