// A component that takes the end-of-drag call: the release of a press on its
// object's collider after at least one drag event.
#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
