/*
 * Finds the line drawer at set-up, then copies both objects' positions into points 0 and 1 on each
 * tick.
 */
#include "hints/LineRendererPath.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LineDrawer.h"

void LineRendererPath::setUp() {
    Lr = object().getComponent<engine::LineDrawer>();
}

void LineRendererPath::tick() {
    if (!Lr || !origin || !Destination) return;
    Lr->setPosition(0, origin->position());
    Lr->setPosition(1, Destination->position());
}
