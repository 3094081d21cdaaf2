// The home screen's sound singleton: the menu click and the home screen's
// sound switch.
#pragma once

#include "engine/media/AudioClip.h"
#include "flow/SoundSingleton.h"

class AudioMainMenu : public SoundSingleton {
public:
    static inline AudioMainMenu* instance = nullptr;

    engine::AudioClip ClickSound;

    std::string_view typeName() const override { return "AudioMainMenu"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;

    void Click() override { play(ClickSound); }
};
