#include "engine/media/SoundEmitter.h"

#include "engine/core/Runtime.h"

namespace engine {

void SoundEmitter::playOneShot(const AudioClip& clip, float volumeScale) {
    runtime().audio().playOneShot(clip, output, volumeScale);
}

}  // namespace engine
