#include "web/WebGame.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "app/Autoplayer.h"
#include "app/Launcher.h"
#include "engine/core/ModuleLoader.h"
#include "engine/core/Runtime.h"
#include "engine/net/AddressOpener.h"
#include "web/PageImports.h"
#include "web/PagePictures.h"
#include "web/PageStore.h"
#include "web/PageTransfers.h"

namespace web {

namespace {

constexpr double maxFrameSeconds = 0.1;
constexpr double period = 1.0 / WebGame::fps;
// The level pack, as the page's WASI folder holds it.
constexpr const char* levelsFolder = "/levels";

app::Options pageOptions(glm::ivec2 screen, bool autoplay, const scenes::PromoSettings& promo) {
    app::Options options;
    if (!promo.base.empty()) {
        // The page's own origin is reachable whenever the page is.
        options.promoBase = promo.base;
        options.promoLoad = promo.loadFeed;
        options.network = app::NetworkChoice::On;
    }
    options.screen = app::ScreenSize{screen.x, screen.y};
    options.levelsDir = levelsFolder;
    options.dataDir = "/storage";
    // The page's console keeps the game's info lines, as a headless run
    // prints them; an autoplay run is headless in the desktop's terms.
    options.verbose = true;
    options.headless = autoplay;
    return options;
}

// An autoplay run keeps the player's progress out of it, as on the desktop:
// it plays on a store in memory.
std::unique_ptr<engine::Runtime> makeRuntime(glm::ivec2 screen, const WebGame::Settings& settings) {
    const bool autoplay = settings.autoplay.has_value();
    auto runtime =
        app::Launcher::makeRuntime(pageOptions(screen, autoplay, settings.promo), std::cout);
    // Before the first scene is built (its load is pending).
    runtime->setTouchOnly(settings.touchOnly);
    runtime->modules().provide<engine::WebClient>(&PageWebClient::entry);
    // Store and web links open in a new tab, once the engine has allowed them.
    runtime->addressOpener().setHostOpen([](std::string_view address) {
        page_open_address(address.data(), static_cast<int>(address.size()));
        return true;
    });
    PagePictures::install();
    if (!autoplay) {
        runtime->usePreferences("browser", std::make_unique<PageStore>(runtime->log()));
    }
    return runtime;
}

std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

WebGame::WebGame(glm::ivec2 screen, const Settings& settings)
    : runtime_(makeRuntime(screen, settings)),
      layout_(textures_, false),
      sound_(std::make_unique<PageSound>(runtime_->audio())),
      idle_(*runtime_),
      autoplay_(settings.autoplay),
      autoplayNext_(settings.autoplay ? settings.autoplay->range.first : 0) {}

WebGame::~WebGame() = default;

bool WebGame::quitRequested() const {
    return runtime_->quitRequested();
}

void WebGame::input(const engine::InputEvent& event) {
    engine::InputEvent made = event;
    // The page gives window pixels from the top; the engine counts from the bottom.
    made.position.y = runtime_->screenSize().y - event.position.y;
    collector_.push(made);
}

void WebGame::resize(glm::ivec2 screen) {
    runtime_->setScreenSize(glm::vec2(screen));
    shown_.valid = false;
}

void WebGame::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Hidden: whatever the page did last, the next frame wakes as from a sleep.
    if (!visible) {
        asleep_ = true;
        collector_.push(engine::InputEvent{engine::InputEvent::Kind::LetGo});
    }
}

void WebGame::wakeAt(double nowSeconds) {
    if (asleep_ && lastFrame_) {
        runtime_->skipIdleTime(std::max(nowSeconds - *lastFrame_ - period, 0.0));
        lastFrame_ = nowSeconds - period;
    }
    asleep_ = false;
}

double WebGame::frame(double nowSeconds) {
    if (autoplay_ && !autoplayFailed_ && autoplayNext_ <= autoplay_->range.last) {
        if (autoplayStep()) present();
        return 0.0;
    }
    wakeAt(nowSeconds);
    const double seconds =
        lastFrame_ ? std::clamp(nowSeconds - *lastFrame_, 0.0, maxFrameSeconds) : period;
    lastFrame_ = nowSeconds;
    const bool hadEvents = collector_.pending() > 0;
    collector_.applyFrame(runtime_->input());
    runtime_->frame(seconds);
    sound_->followMixers();
    present();
    const double sleep = idle_.sleepSeconds(*runtime_, hadEvents, layout_.animating(), period);
    if (sleep <= 0.0) return 0.0;
    asleep_ = true;
    return sleep;
}

// Plays the next few levels of the autoplay range; false once it is over
// (every level won, or one failed, which the autoplayer logged).
bool WebGame::autoplayStep() {
    const int last = std::min(autoplayNext_ + autoplayChunk - 1, autoplay_->range.last);
    // Each chunk starts from the home screen with the progress leading to
    // its first level, as a desktop autoplay run starts.
    runtime_->loadScene(0);
    runtime_->frame(period);
    app::Autoplayer player(*runtime_, fps, levelsFolder, app::LevelRange{autoplayNext_, last});
    player.byHints = autoplay_->byHints;
    player.prepareProgress();
    const bool won = player.run();
    autoplayNext_ = last + 1;
    if (!won) autoplayFailed_ = true;
    if (!won || autoplayNext_ > autoplay_->range.last) {
        runtime_->log().info(won ? "autoplay finished" : "autoplay stopped");
        lastFrame_.reset();
    }
    return true;
}

void WebGame::present() {
    const draw::FrameLayout::Changes changes = layout_.layOut(*runtime_);
    const bool same =
        shown_.valid && !changes.any() && shown_.moving == layout_.movingItems() &&
        shown_.overlay == layout_.overlayItems() && shown_.boardKey == layout_.boardKey() &&
        shown_.widgetKey == layout_.widgetKey() && shown_.inOrder == layout_.inOrder();
    if (same) return;
    const glm::vec4 backdrop = layout_.backdrop();
    page_draw_begin(byte(backdrop.x), byte(backdrop.y), byte(backdrop.z));
    submit(layout_.board());
    if (layout_.inOrder()) {
        submit(layout_.moving());
        submit(layout_.widgets());
    } else {
        submit(layout_.widgets());
        submit(layout_.moving());
    }
    submit(layout_.overlay());
    page_draw_end();
    shown_ = Shown{layout_.movingItems(), layout_.overlayItems(), layout_.boardKey(),
                   layout_.widgetKey(),   layout_.inOrder(),      true};
}

void WebGame::submit(const draw::DrawList& list) const {
    for (const draw::DrawList::Batch& batch : list.batches()) {
        if (batch.indices.empty()) continue;
        page_draw_batch(batch.texture.id, batch.blended ? 1 : 0, batch.vertices.data(),
                        static_cast<int>(batch.vertices.size()), batch.indices.data(),
                        static_cast<int>(batch.indices.size()));
    }
}

}  // namespace web
