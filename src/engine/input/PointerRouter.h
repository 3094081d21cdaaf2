// Routes the pointer to the scene once per frame: a press goes to the
// topmost pressable button under the pointer, else to the nearest collider
// on the main camera's ray; drags go to the pressed object on every later
// frame of the press; the release goes to it wherever the pointer is, and
// clicks the pressed button when it is still the one under the pointer.
// Drag handlers on the pressed object get a drag event on every later frame
// of the press in which the pointer moved, and end-of-drag handlers the
// release after such a drag. Colliders on the screen-space layer live in
// screen pixels and take a press before anything under the camera's ray.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/ObjectRef.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Button;
class Component;
class Runtime;

class PointerRouter {
public:
    // The physics layer of objects whose world units are screen pixels.
    static constexpr int screenSpaceLayer = 5;
    static constexpr std::uint32_t screenSpaceMask = 1u << screenSpaceLayer;

    explicit PointerRouter(Runtime& runtime) : runtime_(runtime) {}

    void route();
    // Forgets the pressed button and object (a new scene starts).
    void reset();
    // The button a press at this screen point goes to, or nullptr: the last
    // active, enabled, interactable button under it in drawing order, unless
    // a modal panel drawn after it covers the point.
    Button* buttonAt(glm::vec2 screenPoint) const;
    // True when a press at the button's centre goes to it.
    bool isPressable(const Button& button) const;
    // The first button on an object of that name that is pressable, or nullptr.
    Button* pressableButton(std::string_view objectName) const;

private:
    void press(glm::vec2 pointer);
    void release(glm::vec2 pointer);
    void sendToPressed(void (Component::*call)());
    void drag(glm::vec2 pointer);
    void endDrag(glm::vec2 pointer);
    ObjectRef pressedCollider(glm::vec2 pointer);

    Runtime& runtime_;
    ObjectRef pressedObject_;
    ObjectRef pressedButton_;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastDragPosition_{0.0f};
    bool dragged_ = false;
};

}  // namespace engine
