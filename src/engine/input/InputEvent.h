// One input event of the desktop, already in the engine's terms: positions in
// screen pixels with y up, keys as engine keys, fingers by the device's id.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        // Focus lost: fingers are cancelled, the button and keys let go.
        LetGo
    };

    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f};
    std::int64_t finger = 0;
    engine::Key key = engine::Key::Space;
};

}  // namespace engine
