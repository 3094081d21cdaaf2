/*
 * Sizes the line to the list at set-up, then copies each object's position into its point on every
 * tick.
 */
#include "hints/LineRendererPoints.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LineDrawer.h"

void LineRendererPoints::setUp() {
    Lr = object().getComponent<engine::LineDrawer>();
    // The count is set only here, so changing the list's length later does not resize the line.
    if (Lr) Lr->setPositionCount(static_cast<int>(Points.size()));
}

void LineRendererPoints::tick() {
    if (!Lr) return;
    for (std::size_t i = 0; i < Points.size(); ++i) {
        Lr->setPosition(static_cast<int>(i), Points[i]->position());
    }
}
