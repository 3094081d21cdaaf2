#include "scenes/LevelWidgetsBuilder.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/ViewFit.h"
#include "flow/AudioManager.h"
#include "flow/UImanager.h"
#include "levels/LevelPack.h"
#include "scenes/BarStrip.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 card{0.16f, 0.19f, 0.27f, 0.97f};
constexpr std::array<const char*, 6> emojis{"😀", "🥳", "😎", "🤩", "🎉", "👏"};
constexpr std::array<const char*, 6> praise{"Great!",  "Awesome!",   "Brilliant!",
                                            "Superb!", "Fantastic!", "Well done!"};
}  // namespace

void LevelWidgetsBuilder::build() {
    WidgetFactory make(scene_);
    engine::SceneObject& canvas = make.canvas("Canvas");
    auto& controller = canvas.addComponent<UImanager>(levels::LevelPack::size);
    buildTopBar(make, canvas, controller);
    // Both start hidden, so that their buttons take no press on the first
    // frame, before the controller's set-up hides them too.
    controller.pauseText = &buildPauseOverlay(make, canvas, controller);
    controller.pauseText->setActive(false);
    controller.LevelVictoryWindow = &buildVictoryWindow(make, canvas, controller);
    controller.LevelVictoryWindow->setActive(false);
}

void LevelWidgetsBuilder::buildTopBar(WidgetFactory& make, engine::SceneObject& canvas,
                                      UImanager& controller) {
    BarStrip::add(make, canvas, "TopBar", BarStrip::Edge::Top);
    // The label fills the room between the sound switch (right edge at 355 of
    // 1080) and restart (left edge at 895) with a gap on each side, so that
    // "Level - 275" shrinks to fit instead of touching the sound switch.
    controller.levelText = &make.label("LevelLabel", canvas, "Level", {0.5f, 1.0f}, {460, 120}, 64);
    controller.levelText->offsetMin += glm::vec2(85, -110);
    controller.levelText->offsetMax += glm::vec2(85, -110);
    controller.levelText->minimumScale = engine::ViewFit::barMinimumScale;
    auto top = [](engine::Button& button, float x) {
        button.offsetMin += glm::vec2(x, -110);
        button.offsetMax += glm::vec2(x, -110);
        button.minimumScale = engine::ViewFit::barMinimumScale;
    };
    const glm::vec2 size{150, 150};
    engine::Button& pause = make.button("PauseButton", canvas, "", "pause", {0.0f, 1.0f}, size,
                                        [&controller] { controller.OnPause(); });
    pause.shortcut = engine::Button::Shortcut::Pause;
    top(pause, 110);
    top(make.button("RestartButton", canvas, "", "restart", {1.0f, 1.0f}, size,
                    [&controller] { controller.OnRestart(); }),
        -110);
    engine::Button& sound = make.button("SoundButton", canvas, "", "", {0.0f, 1.0f}, size, [] {
        if (AudioManager::instance) AudioManager::instance->AudioEffectsMute();
    });
    top(sound, 280);
    engine::SceneObject& soundObject = sound.object();
    auto& on = make.panel("SoundOn", soundObject, {0.5f, 0.5f}, {110, 110}, glm::vec4(1.0f));
    on.picture = "sound-on";
    auto& off = make.panel("SoundOff", soundObject, {0.5f, 0.5f}, {110, 110}, glm::vec4(1.0f));
    off.picture = "sound-off";
    scene_.find("AudioManager")->getComponent<AudioManager>()->SoundOn = &on.object();
    scene_.find("AudioManager")->getComponent<AudioManager>()->SoundOff = &off.object();
}

engine::SceneObject& LevelWidgetsBuilder::buildPauseOverlay(WidgetFactory& make,
                                                            engine::SceneObject& canvas,
                                                            UImanager& controller) {
    auto& overlayPanel = make.fullPanel("PauseOverlay", canvas, dim);
    // Modal: the top bar's buttons under it would do nothing a player can see
    // while paused (a paused restart only tells the host).
    overlayPanel.blocksButtonsBelow = true;
    engine::SceneObject& overlay = overlayPanel.object();
    // A card behind the title and the buttons, narrow enough to leave the
    // dimmed board in view on both sides.
    make.panel("PausedCard", overlay, {0.5f, 0.5f}, {640, 880}, card);
    make.label("PausedTitle", overlay, "Paused", {0.5f, 0.66f}, {800, 160}, 110);
    const glm::vec2 size{560, 150};
    make.button("ResumeButton", overlay, "Resume", "play", {0.5f, 0.52f}, size,
                [&controller] { controller.OnPause(); })
        .shortcut = engine::Button::Shortcut::Back;
    // A restart while paused only tells the host, so the overlay's Restart
    // resumes first and then restarts.
    make.button("RestartButton", overlay, "Restart", "restart", {0.5f, 0.43f}, size, [&controller] {
        if (controller.isPaused) controller.OnPause();
        controller.OnRestart();
    });
    make.button("HomeButton", overlay, "Home", "home", {0.5f, 0.34f}, size,
                [&controller] { controller.Home(); });
    return overlay;
}

engine::SceneObject& LevelWidgetsBuilder::buildVictoryWindow(WidgetFactory& make,
                                                             engine::SceneObject& canvas,
                                                             UImanager& controller) {
    auto& windowPanel = make.fullPanel("VictoryWindow", canvas, dim);
    windowPanel.blocksButtonsBelow = true;  // no pausing over a won level
    engine::SceneObject& window = windowPanel.object();
    engine::SceneObject& box =
        make.panel("VictoryCard", window, {0.5f, 0.5f}, {880, 1080}, card).object();
    make.label("VictoryTitle", box, "Level complete", {0.5f, 0.88f}, {800, 120}, 80);
    engine::SceneObject& emojiHolder = scene_.createObject("Emojis", &box);
    emojiHolder.addComponent<engine::Widget>().fill();
    for (std::size_t i = 0; i < emojis.size(); ++i) {
        make.label("Emoji" + std::to_string(i), emojiHolder, emojis[i], {0.5f, 0.62f}, {400, 300},
                   240);
    }
    engine::SceneObject& wordHolder = scene_.createObject("GoodWords", &box);
    wordHolder.addComponent<engine::Widget>().fill();
    for (std::size_t i = 0; i < praise.size(); ++i) {
        make.label("GoodWord" + std::to_string(i), wordHolder, praise[i], {0.5f, 0.395f},
                   {800, 140}, 96);
    }
    const glm::vec2 size{560, 150};
    // The praise word keeps clear of Next, and Next of Home and Retry.
    make.button("NextButton", box, "Next", "next", {0.5f, 0.25f}, size,
                [&controller] { controller.NextLevel(); });
    const glm::vec2 half{380, 150};
    make.button("HomeButton", box, "Home", "home", {0.27f, 0.095f}, half,
                [&controller] { controller.Home(); });
    // Retry replays the level as a restart does, unless a Next is under way.
    make.button("RetryButton", box, "Retry", "restart", {0.73f, 0.095f}, half, [&controller] {
        if (!controller.isLeaving()) controller.OnRestart();
    });
    controller.EmojisHolder = &emojiHolder;
    controller.GoodWordsHolder = &wordHolder;
    return window;
}

}  // namespace scenes
