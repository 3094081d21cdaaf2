// The home screen's controller: Play starts the first level or continues,
// the more-games button hands over to the host.
#pragma once

#include "engine/Component.h"

class LevelManager : public engine::Component {
public:
    int lastPlayedLevel = 0;
    static inline int lastNum = 0;

    std::string_view typeName() const override { return "LevelManager"; }
    void setUp() override;
    void PlayButton();
    void MoreGame();
};
