#include "board/CanMove.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

bool& CanMove::canMove(int variant) {
    switch (variant) {
        case 2:
            return player2CanMoveToThisTile;
        case 3:
            return player3CanMoveToThisTile;
        case 4:
            return player4CanMoveToThisTile;
        case 5:
            return player5CanMoveToThisTile;
        default:
            return player1CanMoveToThisTile;
    }
}

void CanMove::onTriggerStay(engine::Collider& other) {
    if (other.object().compareTag("Player")) isOccupied = true;
}

// Lowered even when another marker is still inside: the next physics step's
// stay call raises it again.
void CanMove::onTriggerExit(engine::Collider& other) {
    if (other.object().compareTag("Player")) isOccupied = false;
}
