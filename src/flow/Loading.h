// The loading screen: two seconds after it starts it loads the scene that
// the routing statics ask for.
#pragma once

#include "engine/Component.h"

class Loading : public engine::Component {
public:
    Loading();
    std::string_view typeName() const override { return "Loading"; }
    void setUp() override;

    void Home();
    void Next();
    void Refresh();
    void Play();
    void LastPlay();
};
