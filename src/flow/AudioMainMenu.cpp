/*
 * Clears the shared pointer only while it still names this object.
 */
#include "flow/AudioMainMenu.h"

void AudioMainMenu::onDestroy() {
    if (instance == this) instance = nullptr;
}
