#include "scenes/CardBuilder.h"

#include <array>

#include "engine/Button.h"
#include "engine/ImageDisplay.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "levels/LevelPack.h"
#include "play/OnceCard.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 cardColour{0.16f, 0.19f, 0.27f, 0.97f};
constexpr std::array<const char*, 6> rulesLines{
    "Press a snake's head and drag it:",
    "the head steps into a free cell next to it",
    "and the body follows. Snakes never back up.",
    "Bring every head onto the exit to win.",
    "Stuck? Undo, or ask for a Hint. Par earns ★★★",
    "Keys: Tab picks, arrows step, Esc pauses, Q quits",
};
}  // namespace

engine::SceneObject& CardBuilder::card(const std::string& name, engine::SceneObject& parent,
                                       bool modal, float height, engine::SceneObject*& root) {
    if (modal) {
        auto& cover = make_.fullPanel(name, parent, dim);
        cover.blocksButtonsBelow = true;
        root = &cover.object();
        return make_.panel(name + "Box", *root, {0.5f, 0.5f}, {960, height}, cardColour).object();
    }
    // In a level: over the play bar, clear of the board's middle.
    auto& box = make_.panel(name, parent, {0.5f, 0.0f}, {1000, height}, cardColour);
    box.offsetMin.y += height * 0.5f + 20.0f;
    box.offsetMax.y += height * 0.5f + 20.0f;
    root = &box.object();
    return box.object();
}

OnceCard& CardBuilder::attach(engine::SceneObject& root, const std::string& buttonName,
                              const std::string& buttonText, engine::SceneObject& box,
                              float buttonY) {
    root.setActive(false);  // no press on the first frame, before the set-up
    // On an object of its own: a hidden card's components would not run.
    auto& once = scene_.createObject(root.name() + "Control").addComponent<OnceCard>();
    once.panel = &root;
    once.totalLevels = levels::LevelPack::size;
    make_.button(buttonName, box, buttonText, "", {0.5f, buttonY}, {420, 120},
                 [&once] { once.hide(); });
    return once;
}

OnceCard& CardBuilder::rules(engine::SceneObject& parent, bool modal) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject& box = card("RulesCard", parent, modal, 620, root);
    make_.label("RulesTitle", box, "How to play", {0.5f, 0.88f}, {900, 90}, 70).bold = true;
    for (std::size_t i = 0; i < rulesLines.size(); ++i) {
        make_.label("RulesLine" + std::to_string(i), box, rulesLines[i],
                    {0.5f, 0.76f - 0.083f * static_cast<float>(i)}, {940, 60}, 42);
    }
    OnceCard& once = attach(*root, "RulesCloseButton", "Got it", box, 0.13f);
    once.kind = OnceCard::Kind::Rules;
    return once;
}

OnceCard& CardBuilder::packComplete(engine::SceneObject& parent) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject& box = card("PackCompleteCard", parent, false, 520, root);
    make_.label("PackCompleteTitle", box, "Pack complete!", {0.5f, 0.82f}, {900, 100}, 76).bold =
        true;
    make_.label("PackCompleteText", box, "All 275 levels done. Random levels from here on.",
                {0.5f, 0.62f}, {940, 60}, 40);
    OnceCard& once = attach(*root, "PackCompleteCloseButton", "Play on", box, 0.17f);
    auto& stars = make_.label("PackCompleteStars", box, "", {0.5f, 0.42f}, {900, 90}, 64);
    stars.color = {1.0f, 0.82f, 0.3f, 1.0f};
    once.starsLine = &stars;
    once.kind = OnceCard::Kind::PackComplete;
    return once;
}

}  // namespace scenes
