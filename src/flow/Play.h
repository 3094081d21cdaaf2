// A button that loads the scene after the current one half a second later.
#pragma once

#include "engine/core/Component.h"

class Play : public engine::Component {
public:
    std::string_view typeName() const override { return "Play"; }
    void GoToLevels();
    engine::Routine GoTo(float time);
};
