// Reads SDL's mouse, touch and key events as the engine's input events.
// Mouse events that SDL makes up from touches are dropped: the fingers speak
// for themselves.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/InputEvent.h"
#include "frontend/input/PointerMapping.h"

namespace frontend {

class InputPump {
public:
    // The input event an SDL event stands for, if any.
    static std::optional<engine::InputEvent> translate(const SDL_Event& event,
                                                       const PointerMapping& mapping);
    static std::optional<engine::Key> keyOf(const SDL_Keysym& key);
};

}  // namespace frontend
