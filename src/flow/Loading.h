// The loading screen: two seconds after it starts it loads the scene that
// the routing statics ask for.
#pragma once

#include "engine/core/Component.h"

class Loading : public engine::Component {
public:
    // `totalLevels`: the build index of the last numbered level.
    explicit Loading(int totalLevels);
    std::string_view typeName() const override { return "Loading"; }
    void setUp() override;

    void Home();
    void Next();
    void Refresh();
    void Play();
    void LastPlay();

private:
    // The stored level to continue at, or a level to start in its place.
    int levelToContinue();

    int totalLevels_ = 0;
};
