/*
 * Matches the notice panel to PlayTables::saving, switching it only on a change.
 */
#include "play/SavingNotice.h"

#include "engine/core/SceneObject.h"
#include "play/PlayTables.h"

void SavingNotice::tick() {
    if (!notice) return;
    const bool show = !PlayTables::saving(runtime());
    if (notice->activeSelf() != show) notice->setActive(show);
}
