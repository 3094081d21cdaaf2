// One frame of a busy level: five snakes, one of them held and dragged, costs
// all late ticks plus the physics step. The same five snakes on a 15x15 and a
// 64x64 board show what the board's size adds; a sandbox board with many
// pieces and placements shows how their cost grows with their number.
#include <benchmark/benchmark.h>

#include <string>

#include "support/GameFixture.h"

namespace {

// Snake k lies along row 3k (up to 15 cells from x = 14 down) and turns up
// into row 3k + 1; the board is `size` cells square, the exit in its top-right
// corner.
std::string busyLevel(int size) {
    const std::string corner = std::to_string(size - 1);
    std::string text = "snakegrid-level 1\nsize " + std::to_string(size) + " " +
                       std::to_string(size) + "\nexit " + corner + "," + corner + " up\n";
    for (int k = 0; k < 5; ++k) {
        const int row = 3 * k;
        text += "snake " + std::to_string(k + 1);
        for (int x = 14; x >= 0; --x) text += " " + std::to_string(x) + "," + std::to_string(row);
        text += " 0," + std::to_string(row + 1) + "\n";
    }
    return text;
}

void FrameWithOneSnakeDragged(benchmark::State& state) {
    GameFixture game(busyLevel(static_cast<int>(state.range(0))), 10);
    game.press({14, 0});
    // Held over the snake's own body next to its head: every frame probes,
    // casts the pointer rays and tries the blocked step.
    game.runtime().input().setPointerPosition(game.cellPoint(13, 0));
    for (auto _ : state) game.runtime().frame(GameFixture::frameSeconds);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameWithOneSnakeDragged)->Arg(15)->Arg(64)->Unit(benchmark::kMicrosecond);

void FrameIdle(benchmark::State& state) {
    GameFixture game(busyLevel(static_cast<int>(state.range(0))), 10);
    for (auto _ : state) game.runtime().frame(GameFixture::frameSeconds);
}
BENCHMARK(FrameIdle)->Arg(15)->Arg(64)->Unit(benchmark::kMicrosecond);

// `count` pieces of each non-follow kind in turn and `count` placements,
// spread over a 64x64 board, plus one follow-the-leader snake of 100 parts.
std::string piecesLevel(int count) {
    const char* kinds[] = {"touch", "unit", "free", "keys"};
    std::string text = "snakegrid-level 1\nsize 64 64\nexit 63,63 up\n";
    for (int i = 0; i < count; ++i) {
        const std::string cell =
            std::to_string(2 + (i % 16) * 3) + "," + std::to_string(2 + (i / 16) * 3);
        text += std::string("piece ") + kinds[i % 4] + " " + cell + "\n";
        const std::string spot =
            std::to_string(3 + (i % 16) * 3) + "," + std::to_string(40 + (i / 16) * 3);
        text += "placement " + spot + "\n";
    }
    text += "piece follow 60,20 100\n";
    return text;
}

void FrameWithPieces(benchmark::State& state) {
    GameFixture game(piecesLevel(static_cast<int>(state.range(0))), 10);
    game.frames(10);
    for (auto _ : state) game.runtime().frame(GameFixture::frameSeconds);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(FrameWithPieces)->Arg(8)->Arg(16)->Arg(32)->Arg(63)->Unit(benchmark::kMicrosecond);

}  // namespace
