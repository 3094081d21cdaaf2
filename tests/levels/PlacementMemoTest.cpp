// Remembered step counts survive the table's growth, keep the first count
// given for a placement, and tell placements apart by both words.
#include <gtest/gtest.h>

#include <cstdint>

#include "levels/PlacementMemo.h"

namespace levels {
namespace {

TEST(PlacementMemo, KeepsEveryCountAsItGrows) {
    PlacementMemo memo;
    constexpr std::uint64_t count = 20'000;
    for (std::uint64_t i = 0; i < count; ++i) memo.add(i * 4, i % 7, static_cast<int>(i % 300));
    EXPECT_EQ(memo.size(), count);
    for (std::uint64_t i = 0; i < count; ++i) {
        ASSERT_EQ(memo.find(i * 4, i % 7), static_cast<int>(i % 300)) << i;
    }
    EXPECT_EQ(memo.find(1, 0), PlacementMemo::missing);
    EXPECT_EQ(memo.find(4, 0), PlacementMemo::missing);
}

TEST(PlacementMemo, KeepsTheFirstCountForAPlacement) {
    PlacementMemo memo;
    memo.add(8, 2, 5);
    memo.add(8, 2, 9);
    memo.add(8, 3, -1);
    EXPECT_EQ(memo.size(), 2u);
    EXPECT_EQ(memo.find(8, 2), 5);
    EXPECT_EQ(memo.find(8, 3), -1);
    EXPECT_EQ(memo.find(8), PlacementMemo::missing);
}

}  // namespace
}  // namespace levels
