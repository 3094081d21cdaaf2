// On a trigger contact with a "Grid" cell, moves the object tagged "Player"
// (found once at set-up) onto that cell.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

class GridPlacement : public engine::Component {
public:
    std::string_view typeName() const override { return "GridPlacement"; }
    void setUp() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::ObjectRef Snake;
};
