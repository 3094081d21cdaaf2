// Lets any scene object play the level's hit sound.
#pragma once

#include "engine/core/Component.h"
#include "flow/AudioManager.h"

class HitSoundController : public engine::Component {
public:
    std::string_view typeName() const override { return "HitSoundController"; }
    void Hit() {
        if (AudioManager::instance) AudioManager::instance->Hit();
    }
};
