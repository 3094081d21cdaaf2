#include "scenes/HomeSceneBuilder.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ImageDisplay.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SoundEmitter.h"
#include "engine/TextLabel.h"
#include "flow/AudioMainMenu.h"
#include "flow/LevelManager.h"
#include "levels/LevelPack.h"
#include "scenes/HomeExtrasBuilder.h"
#include "scenes/SavingNoticeBuilder.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

// Title, Play, more games and the sound switch, with the home screen's sound
// singleton and level manager.
void HomeSceneBuilder::build(engine::Scene& scene) {
    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<engine::Camera>();

    engine::SceneObject& sound = scene.createObject("AudioMainMenu");
    engine::AudioMixer& effects = scene.runtime().audio().mixer("Effects");
    sound.addComponent<engine::SoundEmitter>().output = &effects;
    auto& audio = sound.addComponent<AudioMainMenu>();
    audio.audioMixerEffects = &effects;
    audio.ClickSound.name = "ClickSound";

    auto& manager =
        scene.createObject("LevelManager").addComponent<LevelManager>(levels::LevelPack::size);

    WidgetFactory make(scene);
    engine::SceneObject& canvas = make.canvas("Canvas");
    make.label("Title", canvas, "Snake Grid", {0.5f, 0.74f}, {1000, 220}, 150).bold = true;
    make.label("Tagline", canvas, "Slide every snake off the board", {0.5f, 0.66f}, {1000, 100},
               54);
    make.button("PlayButton", canvas, "Play", "play", {0.5f, 0.45f}, {620, 180},
                [&manager] { manager.PlayButton(); });
    make.button("MoreGamesButton", canvas, "More games", "more", {0.5f, 0.34f}, {620, 150},
                [&manager] { manager.MoreGame(); });
    engine::Button& toggle =
        make.button("SoundButton", canvas, "", "", {0.5f, 0.22f}, {150, 150}, [] {
            if (AudioMainMenu::instance) AudioMainMenu::instance->AudioEffectsMute();
        });
    auto& on = make.panel("SoundOn", toggle.object(), {0.5f, 0.5f}, {110, 110}, glm::vec4(1.0f));
    on.picture = "sound-on";
    auto& off = make.panel("SoundOff", toggle.object(), {0.5f, 0.5f}, {110, 110}, glm::vec4(1.0f));
    off.picture = "sound-off";
    audio.SoundOn = &on.object();
    audio.SoundOff = &off.object();
    HomeExtrasBuilder(scene).build(canvas);
    SavingNoticeBuilder::build(scene);
}

}  // namespace scenes
