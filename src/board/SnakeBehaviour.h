// Direction flags a level designer may set on a snake; nothing reads them.
#pragma once

#include "engine/Component.h"

class SnakeBehaviour : public engine::Component {
public:
    bool isForward = false;
    bool isBackward = false;
    bool isLeft = false;
    bool isRight = false;

    std::string_view typeName() const override { return "SnakeBehaviour"; }
};
