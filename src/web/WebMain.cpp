// The wasm's entry points for web/main.js: start, frames, input, size and
// visibility, and a query for the page's tests. The page calls them on its
// one thread; nothing here runs between calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "web/PageQuery.h"
#include "web/WebGame.h"

#define SNAKEGRID_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::unique_ptr<web::WebGame> game;
std::string answer;

using Kind = engine::InputEvent::Kind;

// The page's pointer kinds (web/input.js InputKind), in order.
constexpr Kind pointerKinds[] = {Kind::PointerDown, Kind::PointerUp,  Kind::PointerMove,
                                 Kind::FingerDown,  Kind::FingerMove, Kind::FingerUp};

}  // namespace

// 0 when the game runs; autoplay levels first..last when first > 0, each
// step from the Hint button with `byHints`. The query buffer holds the
// promotion channels' base address (empty for none), `promoLoad` starts the
// feed's load on the home screen.
SNAKEGRID_EXPORT(sg_start)
int sg_start(int width, int height, float, int first, int last, int byHints, int promoLoad,
             int touchOnly) {
    if (game || width <= 0 || height <= 0) return 1;
    web::WebGame::Settings settings;
    if (first > 0) settings.autoplay = web::WebGame::Autoplay{{first, last}, byHints != 0};
    settings.promo = scenes::PromoSettings{answer.c_str(), promoLoad != 0};
    settings.touchOnly = touchOnly != 0;
    game = std::make_unique<web::WebGame>(glm::ivec2(width, height), settings);
    return 0;
}

SNAKEGRID_EXPORT(sg_frame) double sg_frame(double nowSeconds) {
    return game ? game->frame(nowSeconds) : 0.0;
}

SNAKEGRID_EXPORT(sg_pointer) void sg_pointer(int kind, int finger, float x, float y) {
    if (!game || kind < 0 || kind >= static_cast<int>(std::size(pointerKinds))) return;
    engine::InputEvent event{pointerKinds[kind], {x, y}};
    event.finger = finger;
    game->input(event);
}

SNAKEGRID_EXPORT(sg_key) void sg_key(int down, int key) {
    if (!game || key < 0 || key > static_cast<int>(engine::lastKey)) return;
    engine::InputEvent event{down ? Kind::KeyDown : Kind::KeyUp};
    event.key = static_cast<engine::Key>(key);
    game->input(event);
}

SNAKEGRID_EXPORT(sg_let_go) void sg_let_go() {
    if (game) game->input(engine::InputEvent{Kind::LetGo});
}

SNAKEGRID_EXPORT(sg_resize) void sg_resize(int width, int height) {
    if (game && width > 0 && height > 0) game->resize({width, height});
}

SNAKEGRID_EXPORT(sg_visible) void sg_visible(int visible) {
    if (game) game->setVisible(visible != 0);
}

SNAKEGRID_EXPORT(sg_quit_requested) int sg_quit_requested() {
    return game && game->quitRequested() ? 1 : 0;
}

// A buffer of `bytes` for the page to write a query into.
SNAKEGRID_EXPORT(sg_query_buffer) char* sg_query_buffer(int bytes) {
    answer.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    return answer.data();
}

// Answers the query in the buffer (web/PageQuery.h) as JSON; its length,
// read from sg_query_answer.
SNAKEGRID_EXPORT(sg_query) int sg_query() {
    answer = game ? web::PageQuery(*game).answer(answer) : "null";
    return static_cast<int>(answer.size());
}

SNAKEGRID_EXPORT(sg_query_answer) const char* sg_query_answer() {
    return answer.data();
}
