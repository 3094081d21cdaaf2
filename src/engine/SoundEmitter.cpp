/*
 * Hands a clip to the runtime's audio along with this emitter's output.
 */
#include "engine/SoundEmitter.h"

#include "engine/Runtime.h"

namespace engine {

void SoundEmitter::playOneShot(const AudioClip& clip, float volumeScale) {
    runtime().audio().playOneShot(clip, output, volumeScale);
}

}  // namespace engine
