// A component that takes drag events from the event system: every frame of a
// press on its object's collider in which the pointer moved.
#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
