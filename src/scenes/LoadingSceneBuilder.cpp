/*
 * Creates the loading screen in one call: a camera, an object with the Loading component, and a
 * canvas holding a label, a faint track and a coloured bar.
 */
#include "scenes/LoadingSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ImageDisplay.h"
#include "flow/Loading.h"
#include "levels/LevelPack.h"
#include "scenes/LoadingProgress.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

void LoadingSceneBuilder::build(engine::Scene& scene) {
    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<engine::Camera>();
    scene.createObject("Loading").addComponent<Loading>(levels::LevelPack::size);

    WidgetFactory make(scene);
    engine::SceneObject& canvas = make.canvas("Canvas");
    make.label("LoadingLabel", canvas, "Loading…", {0.5f, 0.55f}, {900, 160}, 96);
    make.panel("ProgressTrack", canvas, {0.5f, 0.45f}, {720, 44}, {1.0f, 1.0f, 1.0f, 0.15f});
    // Shares the track's place and size; its width of 720 must match LoadingProgress::fullWidth,
    // or the full bar would miss the track's end.
    auto& bar =
        make.panel("ProgressBar", canvas, {0.5f, 0.45f}, {720, 44}, {0.98f, 0.78f, 0.25f, 1.0f});
    bar.object().addComponent<LoadingProgress>();
}

}  // namespace scenes
