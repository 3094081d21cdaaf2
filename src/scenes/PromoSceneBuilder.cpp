/*
 * Wires cross-promotion into a scene that already has its home widgets. The manager, the feed
 * reader and the video saver each get an object of their own; then one new canvas takes the icon,
 * the video and the page, and last the existing more-games button is extended. The press handlers
 * capture their components by reference, so a handler may run only while the object that holds its
 * component lives.
 */
#include "scenes/PromoSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/RawImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "look/Look.h"
#include "promo/AdManager.h"
#include "promo/MenuAdPage.h"
#include "promo/ShowInGameIcon.h"
#include "promo/VideoDownloadXML.h"
#include "promo/VideoXML.h"
#include "promo/XMLReader.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

namespace {

// The variants of the promotion look: how the window frames each display.
enum PromoVariant { pagePicture = 0, iconPicture = 1, videoPicture = 2 };

// A picture display that is also its own button, drawn by its look.
engine::Button& pictureButton(engine::Scene& scene, const std::string& name,
                              engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 size,
                              int variant) {
    // The picture and the button are two components of one object with the same anchor and size,
    // so the area that takes a press matches the picture. Change both places together.
    engine::SceneObject& object = scene.createObject(name, &parent);
    object.addComponent<engine::RawImageDisplay>().place(anchor, size);
    object.addComponent<engine::Look>(engine::LookRole::PromoPicture, variant);
    auto& button = object.addComponent<engine::Button>();
    button.place(anchor, size);
    return button;
}

void addPage(engine::Scene& scene, WidgetFactory& make, engine::SceneObject& canvas) {
    engine::ImageDisplay& backdrop =
        make.fullPanel("MenuAdPage", canvas, glm::vec4(0.04f, 0.05f, 0.08f, 1.0f));
    // The page covers the whole canvas, so a press on it must not reach the icon, the video or the
    // home screen's buttons underneath.
    backdrop.blocksButtonsBelow = true;
    engine::SceneObject& page = backdrop.object();
    auto& menu = page.addComponent<MenuAdPage>();
    engine::Button& picture =
        pictureButton(scene, "MenuAdImg", page, {0.5f, 0.55f}, {900, 1200}, pagePicture);
    picture.onClick = [&menu] { menu.Openad(); };
    // The helper returned the button, so the display is fetched back from the same object for the
    // page component to use.
    menu.MenuAdImg = picture.object().getComponent<engine::RawImageDisplay>();
    make.button("OpenAdButton", page, "Get it", "play", {0.5f, 0.16f}, {560, 160},
                [&menu] { menu.Openad(); });
    engine::Button& close = make.button("CloseBtn", page, "Close", "", {0.84f, 0.93f}, {260, 120},
                                        [&menu] { menu.Close(); });
    close.shortcut = engine::Button::Shortcut::Back;
    menu.CloseBtn = &close.object();
}

void addIcon(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::Button& icon =
        pictureButton(scene, "ShowInGameIcon", canvas, {0.13f, 0.075f}, {190, 190}, iconPicture);
    auto& component = icon.object().addComponent<ShowInGameIcon>();
    icon.onClick = [&component] { component.OnButtonClick(); };
}

void addVideo(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::Button& video =
        pictureButton(scene, "VideoXML", canvas, {0.5f, 0.9f}, {480, 270}, videoPicture);
    auto& component = video.object().addComponent<VideoXML>();
    video.onClick = [&component] { component.OnButtonClick(); };
}

// In the window the more-games button also brings up the promotion page when
// there is one to show; the host call stays the button's first act. With no
// feed loaded a note under the button says so, so the press is never silent.
void extendMoreGames(engine::Scene& scene, WidgetFactory& make) {
    // The button is found by name; in a scene without it nothing is added, not even the note.
    engine::SceneObject* more = scene.find("MoreGamesButton");
    auto* button = more ? more->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::TextLabel& note =
        make.label("MoreGamesNote", *more, "No other games loaded", {0.5f, -0.3f}, {900, 60}, 40);
    note.color = {1.0f, 0.82f, 0.45f, 1.0f};
    note.object().setActive(false);
    // The old handler is moved into the new closure before the assignment replaces it, so it still
    // runs first on each press. An empty one is skipped.
    button->onClick = [first = std::move(button->onClick), &note] {
        if (first) first();
        AdManager* manager = AdManager::instance;
        if (manager) manager->showadPromo();
        // Decided afresh on each press: the note shows with no manager or an empty list, and a
        // later press with a filled list hides it again.
        note.object().setActive(!manager || manager->MgImgList.empty());
    };
}

}  // namespace

void PromoSceneBuilder::build(engine::Scene& scene, const PromoSettings& settings) {
    auto& manager = scene.createObject("AdManager").addComponent<AdManager>();
    manager.IsPortrait = true;
    // Slashes at the end are dropped, however many: "feed//" becomes "feed", and "/" alone becomes
    // empty.
    std::string base = settings.base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    manager.channelBases = AdManager::ChannelBases::allAt(base);
    scene.createObject("XMLReader").addComponent<XMLReader>().loadOnSetUp = settings.loadFeed;
    scene.createObject("VideoDownloadXML").addComponent<VideoDownloadXML>();

    WidgetFactory make(scene);
    engine::SceneObject& canvas = make.canvas("PromoCanvas");
    // Later siblings lie on top, so the page is added last to cover the icon and the video.
    addIcon(scene, canvas);
    addVideo(scene, canvas);
    addPage(scene, make, canvas);
    extendMoreGames(scene, make);
}

}  // namespace scenes
