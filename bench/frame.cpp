// One frame of a busy level: a 15x15 board with five snakes of 16 cells, one
// of them held and dragged, costs all late ticks plus the physics step.
#include <benchmark/benchmark.h>

#include <string>

#include "support/GameFixture.h"

namespace {

// Snake k lies along row 3k (15 cells) and turns up into row 3k + 1.
std::string busyLevel() {
    std::string text = "snakegrid-level 1\nsize 15 15\nexit 14,14 up\n";
    for (int k = 0; k < 5; ++k) {
        const int row = 3 * k;
        text += "snake " + std::to_string(k + 1);
        for (int x = 14; x >= 0; --x) text += " " + std::to_string(x) + "," + std::to_string(row);
        text += " 0," + std::to_string(row + 1) + "\n";
    }
    return text;
}

void FrameWithOneSnakeDragged(benchmark::State& state) {
    GameFixture game(busyLevel(), 10);
    game.press({14, 0});
    // Held over the snake's own body next to its head: every frame probes,
    // casts the pointer rays and tries the blocked step.
    game.runtime().input().setPointerPosition(game.cellPoint(13, 0));
    for (auto _ : state) game.runtime().frame(GameFixture::frameSeconds);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameWithOneSnakeDragged)->Unit(benchmark::kMicrosecond);

void FrameIdle(benchmark::State& state) {
    GameFixture game(busyLevel(), 10);
    for (auto _ : state) game.runtime().frame(GameFixture::frameSeconds);
}
BENCHMARK(FrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
