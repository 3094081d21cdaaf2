// A card over the screen: the rules ("How to play") and the pack-complete
// card. In a level it starts shown the first time only, takes no press away
// from the board and goes at its button or the player's first step; on the
// home screen the rules card opens from its button.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

class OnceCard : public engine::Component {
public:
    enum class Kind { Rules = 1, PackComplete = 2 };

    engine::SceneObject* panel = nullptr;
    // The pack-complete card's line of total stars.
    engine::TextLabel* starsLine = nullptr;
    Kind kind = Kind::Rules;
    // Shown at the start when never seen before (in a level).
    bool showFirstTime = false;
    int totalLevels = 0;

    std::string_view typeName() const override { return "OnceCard"; }
    void setUp() override;
    void tick() override;

    void show();
    void hide();
    bool shown() const;

private:
    bool stepsWhenShown_ = false;
    int movesWhenShown_ = 0;
};
