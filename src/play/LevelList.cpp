/*
 * Runs the paged level list: which levels are unlocked, what stars they show and which page is up.
 * open() works out the furthest level first, since refresh() locks buttons by it and the starting
 * page follows from it; showPage() then switches the buttons of one page on and sets the page
 * arrows. Level n sits at index n - 1 in the button, star and pill lists.
 */
#include "play/LevelList.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "flow/AudioMainMenu.h"
#include "flow/SavedProgress.h"
#include "play/LevelRecords.h"
#include "play/MenuKeys.h"
#include "play/PlayBar.h"

namespace {
void click() {
    if (AudioMainMenu::instance) AudioMainMenu::instance->Click();
}
}  // namespace

void LevelList::setUp() {
    if (panel) panel->setActive(false);
}

bool LevelList::isOpen() const {
    return panel && panel->activeInHierarchy();
}

bool LevelList::turnIfCan(int by) {
    const engine::Button* turn = by < 0 ? previousPage : nextPage;
    // The arrow's interactable flag, set by showPage(), is what tells whether a page lies that
    // way.
    if (!turn || !turn->interactable) return false;
    turnPage(by);
    return true;
}

// In replay mode every level has been reached. Otherwise the furthest of the
// next level to play, the last one started and the one after each win: a
// Next from an earlier level lowers "Level", never what was reached.
int LevelList::furthestReached() {
    engine::PreferencesStore& prefs = runtime().prefs();
    if (prefs.getInt(SavedProgress::isMaxReached) != 0) return totalLevels;
    int furthest = std::max(
        {1, prefs.getInt(SavedProgress::level), prefs.getInt(SavedProgress::lastPlayedLevel)});
    // The records hold levels of the pack only; the bound keeps level + 1 in range.
    for (const auto& [level, record] : LevelRecords(runtime()).all()) {
        // A win on level 40 of 100 opens 41; a win on the last level opens nothing further.
        if (level >= 1 && level < totalLevels) furthest = std::max(furthest, level + 1);
    }
    return std::min(furthest, totalLevels);
}

void LevelList::open() {
    click();
    furthest_ = furthestReached();
    refresh();
    if (panel) panel->setActive(true);
    // Level 30 gives 29 / 30 = page 0 and level 31 gives 30 / 30 = page 1.
    showPage((furthest_ - 1) / perPage);
    if (MenuKeys::instance && furthest_ <= static_cast<int>(levelButtons.size())) {
        MenuKeys::instance->focus(levelButtons[static_cast<std::size_t>(furthest_ - 1)]);
    }
}

void LevelList::close() {
    click();
    if (panel) panel->setActive(false);
}

void LevelList::refresh() {
    const auto records = LevelRecords(runtime()).all();
    for (int level = 1; level <= static_cast<int>(levelButtons.size()); ++level) {
        engine::Button* button = levelButtons[static_cast<std::size_t>(level - 1)];
        button->interactable = level <= furthest_;
        const auto found = records.find(level);
        // starLabels needs an entry for each button, though an entry may be null; starPills may be
        // shorter.
        if (engine::TextLabel* stars = starLabels[static_cast<std::size_t>(level - 1)]) {
            stars->text = found != records.end() ? PlayBar::starsText(found->second.stars) : "";
            // The lock replaces the stars even where a record exists.
            if (level > furthest_) stars->text = "🔒";
            // The pill behind the stars shows only when it has something on it.
            if (static_cast<std::size_t>(level) <= starPills.size()) {
                starPills[static_cast<std::size_t>(level - 1)]->setActive(!stars->text.empty());
            }
        }
    }
}

void LevelList::turnPage(int by) {
    click();
    showPage(page_ + by);
}

void LevelList::showPage(int page) {
    // Rounds up: 65 buttons make (65 + 29) / 30 = 3 pages, the last captioned 61 – 65. An empty
    // list gives 0 pages, and the clamp then keeps page 0 with both arrows off.
    const int pages = (static_cast<int>(levelButtons.size()) + perPage - 1) / perPage;
    page_ = std::clamp(page, 0, std::max(0, pages - 1));
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        levelButtons[i]->object().setActive(static_cast<int>(i) / perPage == page_);
    }
    if (pageLabel) {
        const int first = page_ * perPage + 1;
        const int last = std::min(first + perPage - 1, static_cast<int>(levelButtons.size()));
        pageLabel->text = std::to_string(first) + " – " + std::to_string(last);
    }
    if (previousPage) previousPage->interactable = page_ > 0;
    if (nextPage) nextPage->interactable = page_ < pages - 1;
}

void LevelList::play(int level) {
    // Checked here as well as on the buttons, so a locked level does not load whoever calls; until
    // open() has run only level 1 passes.
    if (level < 1 || level > furthest_) return;
    click();
    runtime().loadScene(level);
}
