#include "scenes/HomeExtrasBuilder.h"

#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "levels/LevelPack.h"
#include "play/HomeLayout.h"
#include "play/LevelList.h"
#include "play/OnceCard.h"
#include "scenes/CardBuilder.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr glm::vec4 listColour{0.09f, 0.11f, 0.16f, 1.0f};
constexpr glm::vec4 starColour{1.0f, 0.82f, 0.3f, 1.0f};
// The stars sit on a dark pill, so that gold on the yellow button stays
// readable: earned stars filled, missing ones drawn as outlines.
constexpr glm::vec4 pillColour{0.11f, 0.12f, 0.17f, 1.0f};
constexpr int columns = 5;
// Reference pixels between the level list's columns, and from its middle to
// each page arrow.
constexpr float columnPitch = 194.0f;
constexpr float arrowReach = 302.0f;
constexpr int rows = LevelList::perPage / columns;
}  // namespace

void HomeExtrasBuilder::build(engine::SceneObject& canvas, engine::SceneObject& buttons,
                              HomeLayout& layout) {
    WidgetFactory make(scene_);
    engine::SceneObject& aids = scene_.createObject("HomeAids");
    auto& list = aids.addComponent<LevelList>();
    list.totalLevels = levels::LevelPack::size;
    auto& levelsButton = make.button("LevelsButton", buttons, "Levels", "", {0.28f, 0.56f},
                                     {420, 130}, [&list] { list.open(); });
    layout.spots.push_back({&levelsButton, {0.28f, 0.56f}, {0.31f, 0.8f}});
    engine::Button& rulesButton =
        make.button("RulesButton", buttons, "How to play", "", {0.72f, 0.56f}, {420, 130}, {});
    layout.spots.push_back({&rulesButton, {0.72f, 0.56f}, {0.69f, 0.8f}});
    // The panels come after every button of the screen, so that they cover them.
    list.panel = &buildLevelList(make, canvas);
    OnceCard& rules = CardBuilder(scene_, make).rules(canvas, true);
    // In landscape the card stands over the buttons' column, clear of the title.
    layout.spots.push_back(
        {scene_.find("RulesCardBox")->getComponent<engine::Widget>(), {0.5f, 0.4f}, {0.75f, 0.5f}});
    rulesButton.onClick = [&rules] { rules.show(); };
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
    for (int level = 1; level <= list.totalLevels; ++level) {
        const int slot = (level - 1) % LevelList::perPage;
        // Columns a fixed reference distance apart, so that a landscape
        // window keeps the grid together in the middle.
        const glm::vec2 anchor{0.5f, 0.78f - 0.095f * static_cast<float>(slot / columns)};
        engine::Button& button =
            make.button("LevelButton" + std::to_string(level), panel, std::to_string(level), "",
                        anchor, {170, 160}, [&list, level] { list.play(level); });
        const float across = columnPitch * static_cast<float>(slot % columns - columns / 2);
        button.offsetMin.x += across;
        button.offsetMax.x += across;
        list.levelButtons.push_back(&button);
        auto& pill = make.panel("StarsPill", button.object(), {0.5f, 0.17f}, {150, 48}, pillColour);
        pill.cornerRadius = 24.0f;
        list.starPills.push_back(&pill.object());
        auto& stars = make.label("Stars", button.object(), "", {0.5f, 0.17f}, {144, 48}, 44);
        stars.color = starColour;
        list.starLabels.push_back(&stars);
    }
    static_assert(rows * columns == LevelList::perPage);
    // Drawn arrows, as tall as a button's text, rather than the small angle
    // quote glyphs.
    list.previousPage = &make.button("LevelsPreviousButton", panel, "", "previous", {0.5f, 0.17f},
                                     {200, 130}, [&list] { list.turnPage(-1); });
    list.nextPage = &make.button("LevelsNextButton", panel, "", "next", {0.5f, 0.17f}, {200, 130},
                                 [&list] { list.turnPage(1); });
    for (auto [button, side] : {std::pair{list.previousPage, -1.0f}, {list.nextPage, 1.0f}}) {
        button->offsetMin.x += side * arrowReach;
        button->offsetMax.x += side * arrowReach;
    }
    list.pageLabel = &make.label("LevelsPage", panel, "", {0.5f, 0.17f}, {360, 90}, 54);
    engine::Button& close = make.button("LevelsCloseButton", panel, "Close", "", {0.5f, 0.07f},
                                        {420, 120}, [&list] { list.close(); });
    close.shortcut = engine::Button::Shortcut::Back;
    panel.setActive(false);  // no press on the first frame, before the set-up
    return panel;
}

}  // namespace scenes
