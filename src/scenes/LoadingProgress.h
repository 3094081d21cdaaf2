// Fills the loading screen's bar from left to right over its two seconds.
#pragma once

#include "engine/core/Component.h"

namespace scenes {

class LoadingProgress : public engine::Component {
public:
    static constexpr double fillSeconds = 2.0;
    static constexpr float fullWidth = 720.0f;

    std::string_view typeName() const override { return "LoadingProgress"; }
    void setUp() override;
    void tick() override;

private:
    double startedAt_ = 0.0;
};

}  // namespace scenes
