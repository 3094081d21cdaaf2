// The statics registry: each static's reader for the state dump and its reset
// for a fresh start; re-registering a name replaces both and keeps its place.
#include "engine/core/StaticsRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(StaticsRegistry, ResetAllResetsEveryStaticAndReRegisteringReplacesTheReset) {
    int count = 4;
    bool raised = true;
    int oldResets = 0;
    StaticsRegistry statics;
    statics.add(
        "count", [&] { return count; }, [&] { ++oldResets; });
    statics.add(
        "raised", [&] { return raised; }, [&] { raised = false; });
    statics.add(
        "count", [&] { return count; }, [&] { count = 0; });
    ASSERT_EQ(statics.entries().size(), 2u);
    EXPECT_EQ(statics.entries()[0].first, "count");
    EXPECT_EQ(std::get<int>(statics.entries()[0].second()), 4);

    statics.resetAll();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(raised);
    EXPECT_EQ(oldResets, 0);
}

}  // namespace
}  // namespace engine
