// A small notice at the foot of the screen while progress is not reaching the
// disk (a full, read-only or busy data folder); gone once a write succeeds.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

class SavingNotice : public engine::Component {
public:
    static constexpr const char* text = "Progress is not being saved right now; trying again";

    // The notice's panel, shown while saving is failing.
    engine::SceneObject* notice = nullptr;

    std::string_view typeName() const override { return "SavingNotice"; }
    void setUp() override { tick(); }
    void tick() override;
};
