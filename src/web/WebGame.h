// The game in a web page: the runtime with the game's scenes, fed by the
// page's input, drawn through the page's WebGL2 from the shared frame layout,
// with sound through WebAudio. The page calls frame() on an animation frame
// and asks for the next one only when frame() says something is due, so a
// page at rest requests no frames at all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/IdleWatch.h"
#include "app/Options.h"
#include "draw/DrawList.h"
#include "draw/FrameLayout.h"
#include "engine/input/InputCollector.h"
#include "scenes/PromoSettings.h"
#include "web/PageSound.h"
#include "web/PageTextures.h"

namespace engine {
class Runtime;
}

namespace web {

class WebGame {
public:
    static constexpr int fps = app::Options::defaultFps;
    // Levels the autoplayer plays between two page frames, so that the page
    // stays alive through a long run.
    static constexpr int autoplayChunk = 5;

    // Levels for the autoplayer to play in the page, as the desktop's
    // --autoplay (and --autoplay-by-hints) does.
    struct Autoplay {
        app::LevelRange range;
        bool byHints = false;
    };

    struct Settings {
        std::optional<Autoplay> autoplay;
        // The promotion channels' base (this page's origin) and whether the
        // home screen loads the feed.
        scenes::PromoSettings promo;
        // The page's screen takes only touches (its main pointer is coarse).
        bool touchOnly = false;
    };

    WebGame(glm::ivec2 screen, const Settings& settings);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One frame at page time `nowSeconds`; answers the seconds until the next
    // frame is due: 0 for at once, infinity for not until an event.
    double frame(double nowSeconds);
    void input(const engine::InputEvent& event);
    void resize(glm::ivec2 screen);
    // A hidden page runs no frames; shown again, the game's clock skips the
    // time it was away, as after an idle sleep.
    void setVisible(bool visible);
    bool quitRequested() const;

    engine::Runtime& runtime() { return *runtime_; }
    std::size_t textureCount() const { return textures_.textureCount(); }

private:
    struct Shown {
        std::vector<draw::DrawList::Item> moving;
        std::vector<draw::DrawList::Item> overlay;
        std::uint64_t boardKey = 0;
        std::uint64_t widgetKey = 0;
        bool inOrder = false;
        bool valid = false;
    };

    // Advances the game clock's idea of the last frame after a sleep.
    void wakeAt(double nowSeconds);
    void present();
    void submit(const draw::DrawList& list) const;
    bool autoplayStep();

    std::unique_ptr<engine::Runtime> runtime_;
    engine::InputCollector collector_;
    PageTextures textures_;
    draw::FrameLayout layout_;
    std::unique_ptr<PageSound> sound_;
    app::IdleWatch idle_;
    Shown shown_;
    std::optional<Autoplay> autoplay_;
    int autoplayNext_ = 0;
    bool autoplayFailed_ = false;
    std::optional<double> lastFrame_;
    bool asleep_ = false;
    bool visible_ = true;
};

}  // namespace web
