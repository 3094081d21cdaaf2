// Keeps the whole board in view when the window's shape differs from the one
// the level was built for: the main camera's orthographic size is worked out
// again from the cells, with room for the wall and the top bar, the board
// staying centred where the camera looks.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ObjectRef.h"

namespace engine {
class Runtime;
}

namespace frontend {

class BoardFit {
public:
    // World units kept around the outermost cells: the wall and some air.
    static constexpr float margin = 1.4f;
    // Reference pixels (of 1920) the top bar takes; the same is kept free below.
    static constexpr float barHeight = 210.0f;

    // Call before every windowed frame and before drawing.
    void apply(engine::Runtime& runtime);
    // Half the view height that shows a board reaching `halfBoard` world units
    // from the view's centre on a screen of this size.
    static float fittingSize(glm::vec2 halfBoard, glm::vec2 screen);

private:
    engine::ObjectRef camera_;
    float builtAspect_ = 0.0f;
    float builtSize_ = 0.0f;
};

}  // namespace frontend
