/*
 * Follows one press across calls of route(), choosing its target once, at the start. The target is
 * kept either as a button's object or as a collider's object, in references that are looked up
 * again at each use. Held frames send drag calls to the collider's object; the release clicks the
 * button or ends the drag, and then clears the press.
 */
#include "engine/input/PointerRouter.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/DragHandler.h"
#include "engine/input/EndDragHandler.h"
#include "engine/physics/HitRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {
constexpr std::uint32_t worldLayers = ~PointerRouter::screenSpaceMask;
// Screen-space colliders are flat at z 0; the ray comes from in front of them.
constexpr float screenRayStart = -1000.0f;
}  // namespace

void PointerRouter::route() {
    const Input& input = runtime_.input();
    const glm::vec2 pointer = input.pointerPosition();
    // Tested first, so the frame of the press never sends a drag as well.
    if (input.pointerPressedThisFrame()) {
        press(pointer);
    } else if (input.pointerHeld()) {
        sendToPressed(&Component::onPointerDrag);
        drag(pointer);
    } else if (input.pointerReleasedThisFrame()) {
        release(pointer);
    }
}

void PointerRouter::reset() {
    pressedObject_ = ObjectRef();
    pressedButton_ = ObjectRef();
    dragged_ = false;
}

// Objects come parents first, in drawing order: the last button under the
// point is the topmost, unless a modal panel drawn later covers it.
Button* PointerRouter::buttonAt(glm::vec2 screenPoint) const {
    Button* top = nullptr;
    for (SceneObject* object : runtime_.allObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (Widget* widget : object->getComponents<Widget>()) {
            if (!widget->enabled() || !widget->screenRect().contains(screenPoint)) continue;
            // Clearing top before the button test lets a blocking widget that is itself an
            // interactable button still win. With button A, a modal panel and button B under the
            // point, top goes from A to null to B. A button that neither blocks nor is
            // interactable leaves the one below it in place.
            if (widget->blocksButtonsBelow) top = nullptr;
            auto* button = dynamic_cast<Button*>(widget);
            if (button && button->interactable) top = button;
        }
    }
    return top;
}

bool PointerRouter::isPressable(const Button& button) const {
    // Only the centre is tested, so a button covered elsewhere still counts as pressable.
    return buttonAt(button.screenRect().center()) == &button;
}

Button* PointerRouter::pressableButton(std::string_view objectName) const {
    for (SceneObject* object : runtime_.allObjects()) {
        if (object->name() != objectName) continue;
        for (Button* button : object->getComponents<Button>()) {
            if (isPressable(*button)) return button;
        }
    }
    return nullptr;
}

void PointerRouter::press(glm::vec2 pointer) {
    if (Button* button = buttonAt(pointer)) {
        pressedButton_ = button->object().ref();
        button->setPressed(true);
    } else {
        pressedObject_ = pressedCollider(pointer);
        pressPosition_ = pointer;
        lastDragPosition_ = pointer;
        sendToPressed(&Component::onPointerDown);
    }
}

// The first ray runs along z through the pointer's own x and y, so it meets colliders laid out in
// pixels; the camera's ray then leaves out that layer. A miss, or no camera, gives an empty
// reference, and the rest of the press reaches no object.
ObjectRef PointerRouter::pressedCollider(glm::vec2 pointer) {
    const Ray screenRay{{pointer, screenRayStart}, {0.0f, 0.0f, 1.0f}};
    if (const HitRecord hit = runtime_.rayCast(screenRay, unbounded, screenSpaceMask)) {
        return hit.object->ref();
    }
    Camera* camera = runtime_.mainCamera();
    if (!camera) return ObjectRef();
    const HitRecord hit =
        runtime_.rayCast(camera->screenPointToRay(pointer), unbounded, worldLayers);
    return hit ? hit.object->ref() : ObjectRef();
}

void PointerRouter::drag(glm::vec2 pointer) {
    SceneObject* object = pressedObject_.get();
    // A still pointer sends no event. For a press at x 100 followed by frames at 110 and 115, the
    // deltas are 10 and 5, while pressPosition stays 100 in both.
    if (!object || pointer == lastDragPosition_) return;
    const PointerEvent event{pointer, pressPosition_, pointer - lastDragPosition_};
    lastDragPosition_ = pointer;
    dragged_ = true;
    object->forEachActiveComponent([&](Component& component) {
        if (auto* handler = dynamic_cast<DragHandler*>(&component)) handler->onDrag(event);
    });
}

void PointerRouter::endDrag(glm::vec2 pointer) {
    SceneObject* object = pressedObject_.get();
    // dragged_ is set only when the pointer moved during a held frame, so a plain tap gets
    // onPointerUp but no onEndDrag.
    if (!object || !dragged_) return;
    const PointerEvent event{pointer, pressPosition_, pointer - lastDragPosition_};
    object->forEachActiveComponent([&](Component& component) {
        if (auto* handler = dynamic_cast<EndDragHandler*>(&component)) handler->onEndDrag(event);
    });
}

void PointerRouter::release(glm::vec2 pointer) {
    if (SceneObject* object = pressedButton_.get()) {
        if (auto* button = object->getComponent<Button>()) {
            button->setPressed(false);
            if (buttonAt(pointer) == button) button->click();
        }
    }
    sendToPressed(&Component::onPointerUp);
    endDrag(pointer);
    // Comes last, because sendToPressed and endDrag still need pressedObject_ and dragged_.
    reset();
}

void PointerRouter::sendToPressed(void (Component::*call)()) {
    SceneObject* object = pressedObject_.get();
    // An inactive object is skipped but stays the pressed one, so it hears later calls if it
    // becomes active again.
    if (!object || !object->activeInHierarchy()) return;
    object->forEachActiveComponent([call](Component& component) { (component.*call)(); });
}

}  // namespace engine
