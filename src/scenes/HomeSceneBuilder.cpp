/*
 * Builds the home screen in dependency order: the camera, the sound object and the level manager
 * first, then the widgets whose press handlers use them. Each title, tagline and button is made in
 * one of two columns and also entered in HomeLayout's spots. The sound component is completed
 * late, once the two pictures of its switch exist. The extras and the saving notice come after the
 * screen's own widgets.
 */
#include "scenes/HomeSceneBuilder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/SoundEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "flow/AudioMainMenu.h"
#include "flow/LevelManager.h"
#include "levels/LevelPack.h"
#include "play/HomeLayout.h"
#include "scenes/HomeExtrasBuilder.h"
#include "scenes/SavingNoticeBuilder.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
// A column of the home screen; HomeLayout places it for the window's shape.
engine::SceneObject& column(engine::Scene& scene, const std::string& name,
                            engine::SceneObject& canvas) {
    // The Widget is needed even though the column draws nothing itself: build() passes it to
    // HomeLayout as the column to place.
    engine::SceneObject& object = scene.createObject(name, &canvas);
    object.addComponent<engine::Widget>();
    return object;
}
}  // namespace

// Title, Play, more games and the sound switch, with the home screen's sound
// singleton and level manager.
void HomeSceneBuilder::build(engine::Scene& scene) {
    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<engine::Camera>();

    engine::SceneObject& sound = scene.createObject("AudioMainMenu");
    engine::AudioMixer& effects = scene.runtime().audio().mixer("Effects");
    // The emitter plays into the same mixer that AudioMainMenu is given below, so muting that
    // mixer reaches the sounds of this object.
    sound.addComponent<engine::SoundEmitter>().output = &effects;
    auto& audio = sound.addComponent<AudioMainMenu>();
    audio.audioMixerEffects = &effects;
    audio.ClickSound.name = "ClickSound";

    // The Play and More games handlers hold a reference to this component, so it has to stay in
    // the scene as long as the buttons.
    auto& manager =
        scene.createObject("LevelManager").addComponent<LevelManager>(levels::LevelPack::size);

    WidgetFactory make(scene);
    engine::SceneObject& canvas = make.canvas("Canvas");
    auto& layout = scene.createObject("HomeLayout").addComponent<HomeLayout>();
    engine::SceneObject& titles = column(scene, "HomeTitles", canvas);
    engine::SceneObject& buttons = column(scene, "HomeButtons", canvas);
    layout.titleColumn = titles.getComponent<engine::Widget>();
    layout.buttonColumn = buttons.getComponent<engine::Widget>();
    auto& title = make.label("Title", titles, "Snake Grid", {0.5f, 0.74f}, {1000, 220}, 150);
    title.bold = true;
    // A spot holds the widget, its upright anchor and its landscape anchor. The first repeats the
    // anchor given to the factory, so change both together; here the title goes from 0.74 up the
    // column to 0.56 in landscape.
    layout.spots.push_back({&title, {0.5f, 0.74f}, {0.5f, 0.56f}});
    auto& tagline = make.label("Tagline", titles, "Slide every snake off the board", {0.5f, 0.66f},
                               {1000, 100}, 54);
    layout.spots.push_back({&tagline, {0.5f, 0.66f}, {0.5f, 0.44f}});
    auto& play = make.button("PlayButton", buttons, "Play", "play", {0.5f, 0.45f}, {620, 180},
                             [&manager] { manager.PlayButton(); });
    layout.spots.push_back({&play, {0.5f, 0.45f}, {0.5f, 0.58f}});
    auto& more = make.button("MoreGamesButton", buttons, "More games", "more", {0.5f, 0.34f},
                             {620, 150}, [&manager] { manager.MoreGame(); });
    layout.spots.push_back({&more, {0.5f, 0.34f}, {0.5f, 0.38f}});
    engine::Button& toggle =
        make.button("SoundButton", buttons, "", "", {0.5f, 0.22f}, {150, 150}, [] {
            // Looks the singleton up at the moment of the press instead of capturing the component
            // made above, and does nothing when there is none.
            if (AudioMainMenu::instance) AudioMainMenu::instance->AudioEffectsMute();
        });
    layout.spots.push_back({&toggle, {0.5f, 0.22f}, {0.5f, 0.17f}});
    // Both pictures are children of the button and lie on the same spot, so they move with it when
    // the layout changes; the sound component receives the two objects below.
    auto& on = make.panel("SoundOn", toggle.object(), {0.5f, 0.5f}, {110, 110}, glm::vec4(1.0f));
    on.picture = "sound-on";
    auto& off = make.panel("SoundOff", toggle.object(), {0.5f, 0.5f}, {110, 110}, glm::vec4(1.0f));
    off.picture = "sound-off";
    audio.SoundOn = &on.object();
    audio.SoundOff = &off.object();
    // Has to follow the buttons above: its level list and rules card cover what was made before
    // them, and a button added later would not be covered. It also adds its own spots to the same
    // layout.
    HomeExtrasBuilder(scene).build(canvas, buttons, layout);
    SavingNoticeBuilder::build(scene);
}

}  // namespace scenes
