// Direction flags a level designer may set on a snake. It stands alone: no code
// reads the flags and the level format cannot set them, so no builder adds it.
#pragma once

#include "engine/core/Component.h"

class SnakeBehaviour : public engine::Component {
public:
    bool isForward = false;
    bool isBackward = false;
    bool isLeft = false;
    bool isRight = false;

    std::string_view typeName() const override { return "SnakeBehaviour"; }
};
