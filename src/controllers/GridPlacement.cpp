/*
 * Looks the player piece up once at set-up, then places it on each grid cell contacted.
 */
#include "controllers/GridPlacement.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void GridPlacement::setUp() {
    if (engine::SceneObject* player = runtime().findWithTag("Player")) Snake = player->ref();
}

void GridPlacement::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Grid")) return;
    runtime().log().info("Place");
    // The reference is resolved anew at every contact; when empty, nothing moves.
    if (engine::SceneObject* snake = Snake.get()) snake->setPosition(other.object().position());
}
