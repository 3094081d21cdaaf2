// A scene event on an object: the end of a drag on its collider calls the
// operation a scene bound to it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/EndDragHandler.h"

namespace engine {

class EndDragEvent : public Component, public EndDragHandler {
public:
    std::function<void(const PointerEvent&)> listener;

    std::string_view typeName() const override { return "EndDragEvent"; }
    void onEndDrag(const PointerEvent& event) override {
        if (listener) listener(event);
    }
};

}  // namespace engine
