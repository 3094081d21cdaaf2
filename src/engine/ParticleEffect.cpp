/*
 * Restarts the effect's clock at the current game time on each enabling.
 */
#include "engine/ParticleEffect.h"

#include "engine/Runtime.h"

namespace engine {

void ParticleEffect::onEnable() {
    startedAt = runtime().time();
    noteLookChange();
}

}  // namespace engine
