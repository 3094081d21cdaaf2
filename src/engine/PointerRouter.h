// Routes the pointer to the scene once per frame: a press goes to the
// topmost pressable button under the pointer, else to the nearest collider
// on the main camera's ray; drags go to the pressed object on every later
// frame of the press; the release goes to it wherever the pointer is, and
// clicks the pressed button when it is still the one under the pointer.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ObjectRef.h"

namespace engine {

class Button;
class Component;
class Runtime;

class PointerRouter {
public:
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

    Runtime& runtime_;
    ObjectRef pressedObject_;
    ObjectRef pressedButton_;
};

}  // namespace engine
