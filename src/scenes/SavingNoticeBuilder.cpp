/*
 * Puts a hidden notice panel on the scene's canvas and hands it to a watching component; without a
 * "Canvas" neither is made.
 */
#include "scenes/SavingNoticeBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ImageDisplay.h"
#include "play/SavingNotice.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {
constexpr glm::vec4 noticeColour{0.55f, 0.12f, 0.1f, 0.92f};
}  // namespace

void SavingNoticeBuilder::build(engine::Scene& scene) {
    engine::SceneObject* canvas = scene.find("Canvas");
    if (!canvas) return;
    WidgetFactory make(scene);
    engine::SceneObject& panel =
        make.panel("SavingNotice", *canvas, {0.5f, 0.035f}, {1040, 76}, noticeColour).object();
    make.label("SavingNoticeText", panel, SavingNotice::text, {0.5f, 0.5f}, {1000, 60}, 36);
    panel.setActive(false);
    // The watcher sits on an object outside the panel, so hiding the panel does not switch it off
    // too.
    scene.createObject("SavingWatch").addComponent<SavingNotice>().notice = &panel;
}

}  // namespace scenes
