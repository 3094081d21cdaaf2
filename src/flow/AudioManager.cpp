/*
 * Clears the shared pointer only while it still names this object.
 */
#include "flow/AudioManager.h"

void AudioManager::onDestroy() {
    if (instance == this) instance = nullptr;
}
