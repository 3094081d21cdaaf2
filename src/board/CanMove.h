// A grid cell's state: one passability flag per snake variant, rewritten by
// that variant's snake every late tick, and whether a snake marker is in it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class CanMove : public engine::Component {
public:
    bool player1CanMoveToThisTile = false;
    bool player2CanMoveToThisTile = false;
    bool player3CanMoveToThisTile = false;
    bool player4CanMoveToThisTile = false;
    bool player5CanMoveToThisTile = false;
    bool isOccupied = false;

    std::string_view typeName() const override { return "CanMove"; }
    // The passability flag of variant 1..5.
    bool& canMove(int variant);

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
