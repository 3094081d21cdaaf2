#include "scenes/PlayBarBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/ViewFit.h"
#include "flow/UImanager.h"
#include "look/Look.h"
#include "play/HintGiver.h"
#include "play/KeyboardPlay.h"
#include "play/OnceCard.h"
#include "play/PlayBar.h"
#include "play/PlayHistory.h"
#include "scenes/BarStrip.h"
#include "scenes/CardBuilder.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr float barCentre = 110.0f;  // reference pixels above the bottom edge
const glm::vec2 buttonSize{210, 130};
constexpr glm::vec4 messageColour{0.1f, 0.12f, 0.17f, 0.94f};

void lift(engine::Widget& widget, float x) {
    widget.offsetMin += glm::vec2(x, barCentre);
    widget.offsetMax += glm::vec2(x, barCentre);
    widget.minimumScale = engine::ViewFit::barMinimumScale;
}
}  // namespace

void PlayBarBuilder::build() {
    engine::SceneObject* canvas = scene_.find("Canvas");
    if (!canvas) return;
    WidgetFactory make(scene_);
    engine::SceneObject& aids = scene_.createObject("PlayAids");
    aids.addComponent<PlayHistory>();
    buildBar(make, *canvas, aids);
    buildBoardMarks(aids);
    buildScore(make, aids);
    buildCards(make, *canvas);
    buildTitle(make, *canvas);
    routeNext(aids);
    // The pause overlay and the victory window stay on top of the play bar and
    // its cards, so their modal cover also keeps the bar's buttons from a press.
    if (const auto* controller = canvas->getComponent<UImanager>()) {
        if (controller->pauseText) controller->pauseText->setAsLastSibling();
        if (controller->LevelVictoryWindow) controller->LevelVictoryWindow->setAsLastSibling();
    }
}

// The rules before the first level, the pack-complete card as replay mode
// begins; each shown once.
void PlayBarBuilder::buildCards(WidgetFactory& make, engine::SceneObject& canvas) {
    CardBuilder cards(scene_, make);
    // The snake rules mean nothing on a board of pieces alone.
    if (scene_.buildIndex() == 1 && !level_.snakes.empty()) {
        cards.rules(canvas, false).showFirstTime = true;
    }
    cards.packComplete(canvas).showFirstTime = true;
}

void PlayBarBuilder::buildBar(WidgetFactory& make, engine::SceneObject& canvas,
                              engine::SceneObject& aids) {
    BarStrip::add(make, canvas, "PlayBarStrip", BarStrip::Edge::Bottom);
    auto& bar = aids.addComponent<PlayBar>();
    bar.level = level_;
    bar.undoButton = &make.button("UndoButton", canvas, "Undo", "", {0.0f, 0.0f}, buttonSize, [] {
        if (PlayHistory::instance) PlayHistory::instance->undo();
    });
    lift(*bar.undoButton, 135);
    bar.redoButton = &make.button("RedoButton", canvas, "Redo", "", {0.0f, 0.0f}, buttonSize, [] {
        if (PlayHistory::instance) PlayHistory::instance->redo();
    });
    lift(*bar.redoButton, 365);
    bar.hintButton = &make.button("HintButton", canvas, "Hint", "", {1.0f, 0.0f}, buttonSize, [] {
        if (HintGiver::instance) HintGiver::instance->showHint();
    });
    lift(*bar.hintButton, -135);
    bar.movesLabel = &make.label("MoveCounter", canvas, "0 moves", {0.0f, 0.0f}, {330, 100}, 46);
    lift(*bar.movesLabel, 665);
    // Pieces alone take no counted steps and have nothing to hint.
    if (level_.snakes.empty()) {
        bar.hintButton->object().setActive(false);
        bar.movesLabel->object().setActive(false);
    }

    auto& hints = aids.addComponent<HintGiver>();
    hints.level = level_;
    // The hint's message, over the board's lower edge: a lost position
    // offers its Undo right there.
    auto& panel = make.panel("HintMessage", canvas, {0.5f, 0.0f}, {1040, 110}, messageColour);
    lift(panel, 0);
    panel.offsetMin.y += 160;
    panel.offsetMax.y += 160;
    hints.messagePanel = &panel.object();
    hints.message =
        &make.label("HintMessageText", panel.object(), "", {0.39f, 0.5f}, {780, 80}, 38);
    hints.message->color = {1.0f, 0.82f, 0.45f, 1.0f};
    hints.undoOffer =
        &make.button("HintUndoButton", panel.object(), "Undo", "", {0.885f, 0.5f}, {200, 84},
                     [] {
                         if (PlayHistory::instance) PlayHistory::instance->undo();
                     })
             .object();
    panel.object().setActive(false);
}

// The hint arrow (its look's variant is the side to step to) and the ring
// over the snake the keyboard has picked; both start hidden.
void PlayBarBuilder::buildBoardMarks(engine::SceneObject& aids) {
    engine::SceneObject& arrow = scene_.createObject("HintArrow", &aids);
    arrow.addComponent<engine::Look>(engine::LookRole::Hint, 0);
    arrow.setActive(false);
    aids.getComponent<HintGiver>()->arrow = &arrow;

    engine::SceneObject& ring = scene_.createObject("KeyCursor", &aids);
    ring.addComponent<engine::Look>(engine::LookRole::Cursor, 1);
    ring.setActive(false);
    auto& keys = aids.addComponent<KeyboardPlay>();
    keys.ring = &ring;
    keys.stepUnpicked = level_.pieces.empty();
}

// The level file's title, small, under the level label in the top bar.
void PlayBarBuilder::buildTitle(WidgetFactory& make, engine::SceneObject& canvas) {
    if (level_.title.empty()) return;
    engine::TextLabel& title =
        make.label("LevelTitle", canvas, level_.title, {0.5f, 1.0f}, {460, 48}, 38);
    title.offsetMin += glm::vec2(85, -178);
    title.offsetMax += glm::vec2(85, -178);
    title.color = {0.78f, 0.82f, 0.9f, 1.0f};
    title.minimumScale = engine::ViewFit::barMinimumScale;
}

// After the last level of a folder that stops short of the pack (the
// sandbox's), Next leads home: the loading screen would ask for a level the
// folder does not hold. The pack's last level keeps the controller's replay.
void PlayBarBuilder::routeNext(engine::SceneObject& aids) {
    engine::SceneObject* next = scene_.find("NextButton");
    auto* button = next ? next->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    aids.getComponent<KeyboardPlay>()->nextButton = button;
    if (!lastOfFolder_) return;
    button->onClick = [] {
        if (UImanager::instance) UImanager::instance->Home();
    };
}

void PlayBarBuilder::buildScore(WidgetFactory& make, engine::SceneObject& aids) {
    engine::SceneObject* card = scene_.find("VictoryCard");
    if (!card) return;
    auto& bar = *aids.getComponent<PlayBar>();
    bar.starsLabel = &make.label("VictoryStars", *card, "", {0.5f, 0.79f}, {600, 100}, 96);
    bar.starsLabel->color = {1.0f, 0.82f, 0.3f, 1.0f};
    bar.scoreLabel = &make.label("VictoryScore", *card, "", {0.5f, 0.475f}, {800, 70}, 46);
}

}  // namespace scenes
