/*
 * Opens the SDL_mixer output for the sound module, handing it over only if the device really
 * opened.
 */
#include "frontend/sound/modules/MixerSoundDevice.h"

#include "frontend/sound/modules/MixerSoundOutput.h"

namespace frontend {

std::unique_ptr<SoundOutput> MixerSoundDevice::open(int sampleRate, int channels,
                                                    std::string& error) const {
    auto output = std::make_unique<MixerSoundOutput>(sampleRate, channels);
    if (output->isOpen()) return output;
    error = output->error();
    return nullptr;
}

}  // namespace frontend

// The module's one entry, looked up by engine::ModuleLoader.
extern "C" __attribute__((visibility("default"))) const frontend::SoundDevice*
snakegrid_sound_device_v1() {
    // One object serves every call and stays owned by the module, so callers must not delete it.
    static const frontend::MixerSoundDevice device;
    return &device;
}
