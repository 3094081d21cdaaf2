#include "play/OnceCard.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/TextLabel.h"
#include "flow/SavedProgress.h"
#include "play/LevelRecords.h"
#include "play/PlayHistory.h"
#include "play/PlayTables.h"

void OnceCard::setUp() {
    if (panel) panel->setActive(false);
    if (!showFirstTime || PlayTables::seen(runtime(), static_cast<int>(kind))) return;
    // The pack-complete card waits for the first level of replay mode; a
    // player in replay mode knows the rules.
    const bool replaying = runtime().prefs().getInt(SavedProgress::isMaxReached) != 0;
    if ((kind == Kind::PackComplete) != replaying) return;
    show();
}

bool OnceCard::shown() const {
    return panel && panel->activeSelf();
}

void OnceCard::show() {
    if (!panel) return;
    if (starsLine) {
        // The records are range-checked: at most 3 stars for each level of the pack.
        int stars = 0;
        for (const auto& [level, record] : LevelRecords(runtime()).all()) {
            stars += std::clamp(record.stars, 0, 3);
        }
        starsLine->text = "★ " + std::to_string(stars) + " of " + std::to_string(3 * totalLevels);
    }
    panel->setActive(true);
    stepsWhenShown_ = PlayHistory::instance != nullptr;
    movesWhenShown_ = PlayHistory::instance ? PlayHistory::instance->moves() : 0;
}

void OnceCard::hide() {
    if (!shown()) return;
    panel->setActive(false);
    PlayTables::markSeen(runtime(), static_cast<int>(kind));
}

// The player's first step puts a card in a level away.
void OnceCard::tick() {
    if (!shown() || !stepsWhenShown_ || !PlayHistory::instance) return;
    if (PlayHistory::instance->moves() != movesWhenShown_) hide();
}
