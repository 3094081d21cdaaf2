/*
 * Builds each card in two steps: card() makes the panel, then attach() hides it, adds its close
 * button and creates the OnceCard that controls it. Two objects matter throughout: the root, which
 * is what gets shown and hidden, and the box, which holds the labels and the button. They differ
 * on a modal card, where the root is the dimming cover, and are the same object on a card in a
 * level. rules() and packComplete() fill the box and set the kind, which attach() leaves to them.
 */
#include "scenes/CardBuilder.h"

#include <array>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "levels/LevelPack.h"
#include "play/CardPlacement.h"
#include "play/OnceCard.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.6f};
// Opaque: nothing of the board or the bars shows through a card.
constexpr glm::vec4 cardColour{0.16f, 0.19f, 0.27f, 1.0f};
constexpr glm::vec4 keysColour{1.0f, 0.86f, 0.55f, 1.0f};
constexpr float rulesHeight = 560.0f;
constexpr float keyLineHeight = 46.0f;
constexpr std::array<const char*, 2> rulesLines{
    "Drag a snake's head into a free cell; the body follows.",
    "Bring every snake to the exit. Stuck? Undo, or a Hint.",
};
constexpr std::array<const char*, 4> keysLines{
    "Tab / Shift+Tab or 1-5 pick a snake, arrows / WASD step",
    "U / Ctrl+Z undo, Shift+U / Ctrl+Y redo, H hint, R restart",
    "Escape pause, Enter / Space press the focused button,",
    "Q quit",
};
}  // namespace

// Returns the box and hands the root back through the last parameter. In modal form the box's name
// gets \"Box\" added, and HomeExtrasBuilder looks the rules card up as RulesCardBox, so the suffix
// must stay in step with it.
engine::SceneObject& CardBuilder::card(const std::string& name, engine::SceneObject& parent,
                                       bool modal, float height, engine::SceneObject*& root) {
    if (modal) {
        auto& cover = make_.fullPanel(name, parent, dim);
        cover.blocksButtonsBelow = true;
        root = &cover.object();
        // Low enough that its top edge passes under the home screen's tagline.
        return make_.panel(name + "Box", *root, {0.5f, 0.4f}, {960, height}, cardColour).object();
    }
    // In a level: clear of the snakes and the exit, wherever there is room.
    auto& box = make_.panel(name, parent, {0.5f, 1.0f}, {1000, height}, cardColour);
    root = &box.object();
    // CardPlacement sits on the root itself, so it is hidden together with the card it moves.
    root->addComponent<CardPlacement>().card = &box;
    return box.object();
}

OnceCard& CardBuilder::attach(engine::SceneObject& root, const std::string& buttonName,
                              const std::string& buttonText, engine::SceneObject& box,
                              float buttonY) {
    root.setActive(false);  // no press on the first frame, before the set-up
    // On an object of its own: a hidden card's components would not run.
    auto& once = scene_.createObject(root.name() + "Control").addComponent<OnceCard>();
    // The control holds the root from outside, so it can show the card again after hide() has
    // switched the root off.
    once.panel = &root;
    once.totalLevels = levels::LevelPack::size;
    // The press handler keeps a reference to the component, so the control object has to live as
    // long as the button.
    make_.button(buttonName, box, buttonText, "", {0.5f, buttonY}, {420, 120},
                 [&once] { once.hide(); });
    return once;
}

// On a touch-only screen the key lines stay off and the card is that much
// shorter.
OnceCard& CardBuilder::rules(engine::SceneObject& parent, bool modal) {
    const bool keys = !scene_.runtime().touchOnly();
    // The height taken away, not the height of the key lines: 0 when they are shown, 4 x 46 = 184
    // when they are not, which makes the card 560 or 376 high.
    const float keysBlock = keys ? 0.0f : keyLineHeight * static_cast<float>(keysLines.size());
    const float height = rulesHeight - keysBlock;
    engine::SceneObject* root = nullptr;
    engine::SceneObject& box = card("RulesCard", parent, modal, height, root);
    // Turns a distance from the card's top edge into an anchor, measured from the bottom: 52 on a
    // card 560 high gives 1 - 52 / 560, about 0.91. Text therefore keeps its distance from the top
    // whichever height the card has.
    auto at = [height](float fromTop) { return glm::vec2(0.5f, 1.0f - fromTop / height); };
    make_.label("RulesTitle", box, "How to play", at(52), {900, 76}, 60).bold = true;
    for (std::size_t i = 0; i < rulesLines.size(); ++i) {
        make_.label("RulesLine" + std::to_string(i), box, rulesLines[i],
                    at(116 + 48 * static_cast<float>(i)), {940, 50}, 40);
    }
    for (std::size_t i = 0; keys && i < keysLines.size(); ++i) {
        make_
            .label("RulesKeys" + std::to_string(i), box, keysLines[i],
                   at(226 + keyLineHeight * static_cast<float>(i)), {940, keyLineHeight}, 37)
            .color = keysColour;
    }
    // The button moves up by the height left out, from 484 to 300 below the top, and so stays 76
    // above the bottom edge on both the 560 and the 376 card.
    OnceCard& once =
        attach(*root, "RulesCloseButton", "Got it", box, 1.0f - (484.0f - keysBlock) / height);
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
    // Made with no text and handed to the OnceCard through starsLine. It is added after attach(),
    // when the root is already inactive, so it is not seen half built.
    auto& stars = make_.label("PackCompleteStars", box, "", {0.5f, 0.42f}, {900, 90}, 64);
    stars.color = {1.0f, 0.82f, 0.3f, 1.0f};
    once.starsLine = &stars;
    once.kind = OnceCard::Kind::PackComplete;
    return once;
}

}  // namespace scenes
