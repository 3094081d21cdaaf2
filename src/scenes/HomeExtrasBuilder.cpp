/*
 * Adds the level list and the rules card to the home canvas and wires their buttons to the
 * components that control them. The LevelList sits on an object of its own, created first because
 * the panel code finds it by name and reads its level total. Button handlers hold references to
 * these components, so they must live as long as the canvas buttons. The creation order matters
 * twice: for that lookup and for what is drawn on top.
 */
#include "scenes/HomeExtrasBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/ImageDisplay.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "levels/LevelPack.h"
#include "play/LevelList.h"
#include "play/OnceCard.h"
#include "scenes/CardBuilder.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr glm::vec4 listColour{0.09f, 0.11f, 0.16f, 1.0f};
constexpr glm::vec4 starColour{1.0f, 0.82f, 0.3f, 1.0f};
constexpr int columns = 5;
constexpr int rows = LevelList::perPage / columns;
}  // namespace

void HomeExtrasBuilder::build(engine::SceneObject& canvas) {
    WidgetFactory make(scene_);
    engine::SceneObject& aids = scene_.createObject("HomeAids");
    auto& list = aids.addComponent<LevelList>();
    list.totalLevels = levels::LevelPack::size;
    make.button("LevelsButton", canvas, "Levels", "", {0.28f, 0.56f}, {420, 130},
                [&list] { list.open(); });
    // Starts with an empty handler because the rules card does not exist yet; the handler is set
    // once the card is built.
    engine::Button& rulesButton =
        make.button("RulesButton", canvas, "How to play", "", {0.72f, 0.56f}, {420, 130}, {});
    // The panels come after every button of the screen, so that they cover them.
    list.panel = &buildLevelList(make, canvas);
    OnceCard& rules = CardBuilder(scene_, make).rules(canvas, true);
    rulesButton.onClick = [&rules] { rules.show(); };
    // CardBuilder sets no shortcut itself, so the home screen's Back shortcut is assigned here.
    // The lookup relies on the button name used there.
    scene_.find("RulesCloseButton")->getComponent<engine::Button>()->shortcut =
        engine::Button::Shortcut::Back;
}

engine::SceneObject& HomeExtrasBuilder::buildLevelList(WidgetFactory& make,
                                                       engine::SceneObject& canvas) {
    auto& cover = make.fullPanel("LevelList", canvas, listColour);
    cover.blocksButtonsBelow = true;
    engine::SceneObject& panel = cover.object();
    LevelList& list = *scene_.find("HomeAids")->getComponent<LevelList>();
    make.label("LevelListTitle", panel, "Levels", {0.5f, 0.9f}, {800, 120}, 90).bold = true;
    // Buttons for all levels are made up front, and levels a page apart share the same place. Both
    // vectors are filled in level order, so level n is at index n - 1 in each.
    for (int level = 1; level <= list.totalLevels; ++level) {
        const int slot = (level - 1) % LevelList::perPage;
        // Columns are counted from the middle one, -2 to 2, giving x from 0.14 to 0.86. Slot 7 is
        // column 2 of row 1, so it lands at x 0.5 and y 0.685.
        const glm::vec2 anchor{0.5f + 0.18f * static_cast<float>(slot % columns - columns / 2),
                               0.78f - 0.095f * static_cast<float>(slot / columns)};
        engine::Button& button =
            make.button("LevelButton" + std::to_string(level), panel, std::to_string(level), "",
                        anchor, {170, 160}, [&list, level] { list.play(level); });
        list.levelButtons.push_back(&button);
        auto& stars = make.label("Stars", button.object(), "", {0.5f, 0.17f}, {160, 40}, 30);
        stars.color = starColour;
        list.starLabels.push_back(&stars);
    }
    // The row count is an integer division, so a page size that is not a multiple of five would
    // lose its remainder. With 23 per page, 4 rows hold 20 and the build stops here.
    static_assert(rows * columns == LevelList::perPage);
    list.previousPage = &make.button("LevelsPreviousButton", panel, "", "", {0.22f, 0.17f},
                                     {200, 130}, [&list] { list.turnPage(-1); });
    list.previousPage->label = "‹";
    list.nextPage = &make.button("LevelsNextButton", panel, "", "", {0.78f, 0.17f}, {200, 130},
                                 [&list] { list.turnPage(1); });
    list.nextPage->label = "›";
    list.pageLabel = &make.label("LevelsPage", panel, "", {0.5f, 0.17f}, {360, 90}, 54);
    engine::Button& close = make.button("LevelsCloseButton", panel, "Close", "", {0.5f, 0.07f},
                                        {420, 120}, [&list] { list.close(); });
    close.shortcut = engine::Button::Shortcut::Back;
    panel.setActive(false);  // no press on the first frame, before the set-up
    return panel;
}

}  // namespace scenes
