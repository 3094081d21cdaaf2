/*
 * Switches the confetti object off at set-up and on by request, doing nothing when none is set.
 */
#include "hints/ParticleEffects.h"

#include "engine/core/SceneObject.h"

void ParticleEffects::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ParticleEffects::setUp() {
    if (confetti) confetti->setActive(false);
}

void ParticleEffects::ConfettiEnable() {
    if (confetti) confetti->setActive(true);
}
