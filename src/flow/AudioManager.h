// The level's sound singleton: plays every in-level effect and serves the
// level's sound switch.
#pragma once

#include "engine/media/AudioClip.h"
#include "flow/SoundSingleton.h"

// Each effect has its own clip and a method that hands it to the base class's play, which does
// nothing without an emitter.
class AudioManager : public SoundSingleton {
public:
    static inline AudioManager* instance = nullptr;

    engine::AudioClip moveSound, exitSound, hitSound, clickSound, victorySound, victoryPanelSound;

    std::string_view typeName() const override { return "AudioManager"; }
    // The latest one created takes over the shared pointer.
    void onCreate() override { instance = this; }
    void onDestroy() override;

    void Move() { play(moveSound); }
    void Exit() { play(exitSound); }
    void Hit() { play(hitSound); }
    // The base class calls this when the sound switch is pressed.
    void Click() override { play(clickSound); }
    void Victory() { play(victorySound); }
    void VictoryPanel() { play(victoryPanelSound); }
};
