/*
 * Publishes itself as the shared instance at set-up and switches the two hand objects on or off.
 */
#include "hints/HandTut.h"

#include "engine/core/SceneObject.h"

void HandTut::setUp() {
    instance = this;
    handHelperEnable();
    handHelper2Disable();
}

void HandTut::onDestroy() {
    // Another HandTut may have taken over `instance` since.
    if (instance == this) instance = nullptr;
}

void HandTut::show(const engine::ObjectRef& hand, bool visible) {
    if (engine::SceneObject* object = hand.get()) object->setActive(visible);
}
