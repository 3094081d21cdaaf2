// The home screen's controller: Play starts the first level or continues,
// the more-games button hands over to the host.
#pragma once

#include "engine/core/Component.h"

class LevelManager : public engine::Component {
public:
    int lastPlayedLevel = 0;
    // What the loading screen is asked to start, kept in lastNum.
    struct StartRequest {
        static constexpr int none = 0;
        static constexpr int play = 1;      // the first level
        static constexpr int lastPlay = 2;  // the level in "lastplayedlevel"
    };
    static inline int lastNum = StartRequest::none;

    // `totalLevels`: the build index of the last numbered level.
    explicit LevelManager(int totalLevels) : totalLevels_(totalLevels) {}

    std::string_view typeName() const override { return "LevelManager"; }
    void setUp() override;
    void PlayButton();
    void MoreGame();

private:
    int totalLevels_ = 0;
};
