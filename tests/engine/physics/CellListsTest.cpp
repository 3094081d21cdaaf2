// The broadphase's per-cell slot lists: each cell keeps its own slots in the
// order a plain list per cell would, through growing past the room laid out
// for it and through removals.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CellLists.h"

namespace engine {
namespace {

using Model = std::vector<std::vector<std::uint32_t>>;

void expectSame(const CellLists& lists, const Model& model) {
    for (std::size_t cell = 0; cell < model.size(); ++cell) {
        const auto held = lists[cell];
        EXPECT_EQ(std::vector<std::uint32_t>(held.begin(), held.end()), model[cell])
            << "cell " << cell;
    }
}

TEST(CellLists, ACellThatOutgrowsItsRoomKeepsItsSlotsAndLeavesItsNeighboursAlone) {
    CellLists lists;
    lists.reset(3);
    lists.expect(0);
    lists.expect(1);
    lists.expect(1);
    lists.expect(2);
    lists.layOut();
    lists.add(0, 10);
    lists.add(1, 20);
    lists.add(1, 21);
    lists.add(2, 30);
    // Cell 1 is full; cell 0 had room for one and cell 2 for one.
    lists.add(1, 22);
    lists.add(0, 11);
    lists.add(1, 23);
    lists.add(1, 24);
    lists.add(1, 25);
    expectSame(lists, {{10, 11}, {20, 21, 22, 23, 24, 25}, {30}});

    lists.remove(1, 21);
    lists.remove(0, 11);
    expectSame(lists, {{10}, {20, 25, 22, 23, 24}, {30}});

    lists.reset(2);
    lists.layOut();
    expectSame(lists, {{}, {}});
}

// Random adds and removes over a few cells, some laid out with room and some
// without, against one vector per cell.
TEST(CellLists, FollowsAListPerCellThroughRandomChanges) {
    std::mt19937 random(7);
    constexpr std::size_t cells = 9;
    CellLists lists;
    lists.reset(cells);
    Model model(cells);
    for (std::size_t cell = 0; cell < cells; cell += 2) {
        for (int i = 0; i < 3; ++i) lists.expect(cell);
    }
    lists.layOut();
    std::uint32_t next = 1;
    for (int change = 0; change < 2000; ++change) {
        const std::size_t cell = random() % cells;
        std::vector<std::uint32_t>& held = model[cell];
        if (!held.empty() && random() % 3 == 0) {
            const std::uint32_t slot = held[random() % held.size()];
            lists.remove(cell, slot);
            *std::find(held.begin(), held.end(), slot) = held.back();
            held.pop_back();
        } else {
            lists.add(cell, next);
            held.push_back(next++);
        }
    }
    expectSame(lists, model);
}

}  // namespace
}  // namespace engine
