/*
 * Restarts the effect's clock whenever the component is enabled.
 */
#include "engine/ui/ParticleEffect.h"

#include "engine/core/Runtime.h"

namespace engine {

void ParticleEffect::onEnable() {
    startedAt = runtime().time();
    noteLookChange();
}

}  // namespace engine
