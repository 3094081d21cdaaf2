// Forwards the four hand operations to the level's HandTut, for buttons and
// scene events to bind.
#pragma once

#include "engine/core/Component.h"
#include "hints/HandTut.h"

class HelperSplit : public engine::Component {
public:
    std::string_view typeName() const override { return "HelperSplit"; }
    void DisableHand1() { forward(&HandTut::handHelperDisable); }
    void DisableHand2() { forward(&HandTut::handHelper2Disable); }
    void EnableHand1() { forward(&HandTut::handHelperEnable); }
    void EnableHand2() { forward(&HandTut::handHelper2Enable); }

private:
    static void forward(void (HandTut::*operation)()) {
        if (HandTut::instance) (HandTut::instance->*operation)();
    }
};
