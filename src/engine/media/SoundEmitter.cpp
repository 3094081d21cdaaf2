/*
 * Passes one-shot clips to the runtime's audio system with this component's output.
 */
#include "engine/media/SoundEmitter.h"

#include "engine/core/Runtime.h"
#include "engine/media/AudioSystem.h"

namespace engine {

void SoundEmitter::playOneShot(const AudioClip& clip, float volumeScale) {
    runtime().audio().playOneShot(clip, output, volumeScale);
}

}  // namespace engine
