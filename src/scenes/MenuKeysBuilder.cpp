/*
 * Fills one MenuKeys component with what it finds by name in a finished scene, so the same routine
 * serves different screens. Names that are absent are skipped.
 */
#include "scenes/MenuKeysBuilder.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "play/LevelList.h"
#include "play/MenuKeys.h"

namespace scenes {

namespace {
constexpr int homeBuildIndex = 0;
// What Enter presses before any key has moved the focus.
constexpr std::array<const char*, 5> firstChoices{"PlayButton", "ResumeButton", "NextButton",
                                                  "RulesCloseButton", "PackCompleteCloseButton"};
// A level's cards leave the board playable.
constexpr std::array<const char*, 2> levelCards{"RulesCard", "PackCompleteCard"};
}  // namespace

void MenuKeysBuilder::build(engine::Scene& scene) {
    auto& keys = scene.createObject("MenuKeys").addComponent<MenuKeys>();
    keys.backQuits = scene.buildIndex() == homeBuildIndex;
    // The PlayAids object marks a level; without it the card list stays empty.
    keys.boardKeys = scene.find("PlayAids") != nullptr;
    for (const char* name : firstChoices) {
        engine::SceneObject* object = scene.find(name);
        // An object that exists but has no Button is skipped as well. Those found keep the array's
        // order, so PlayButton comes before ResumeButton.
        if (auto* button = object ? object->getComponent<engine::Button>() : nullptr)
            keys.firstChoices.push_back(button);
    }
    if (keys.boardKeys) {
        for (const char* name : levelCards) {
            if (engine::SceneObject* card = scene.find(name)) keys.cards.push_back(card);
        }
    }
    if (engine::SceneObject* aids = scene.find("HomeAids")) {
        keys.levelList = aids->getComponent<LevelList>();
    }
}

}  // namespace scenes
