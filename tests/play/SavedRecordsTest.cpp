// Level records against the level they were won on, and the notice shown
// while the disk refuses to save progress.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PreferencesStore.h"
#include "play/LevelRecords.h"
#include "play/SavingNotice.h"
#include "scenes/GameScenes.h"
#include "support/FailingDisk.h"
#include "support/GameFixture.h"

namespace {

// The snake's head at 2,1 stands right beside the exit at 3,1, so one step to the right wins the
// level.
const char* oneStep = R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
)";

// The same one-step puzzle shifted a column to the right. Its size, exit and snake all differ from
// oneStep, so its content can't match a record made there.
const char* oneStepWider = R"(snakegrid-level 1
size 5 3
exit 4,1 right
snake 1 3,1 2,1 1,1
)";

// Fits only oneStep, since the drag starts at that level's head cell. The wait gives the escape
// and the win time to play out.
void winOneStep(GameFixture& game) {
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.5);
}

// The levels folder is a sibling of the data folder. The temporary stream closes at the end of the
// statement, so the whole text is written before the caller relaunches.
void replaceLevel(GameFixture& game, int index, const std::string& text) {
    const auto levels = game.dataFolder().parent_path() / "levels";
    std::ofstream(scenes::GameScenes::levelFile(levels.string(), index)) << text;
}

// Each comparison adds 0 or 1, so a line counts once however often it contains the part.
int infoLinesWith(GameFixture& game, const std::string& part) {
    int count = 0;
    for (const engine::LogLine& line : game.runtime().log().lines()) {
        count += line.level == engine::LogLevel::Info && line.text.find(part) != std::string::npos;
    }
    return count;
}

TEST(LevelRecords, AreKeptForTheSameLevelAndDroppedOnceItsContentChanged) {
    GameFixture game({{1, oneStep}, {2, oneStep}}, 1);
    winOneStep(game);
    ASSERT_TRUE(game.click("NextButton"));
    game.relaunch(1);
    ASSERT_TRUE(LevelRecords(game.runtime()).get(1));
    EXPECT_EQ(infoLinesWith(game, "has changed"), 0);

    // Spacing is not content: the canonical text is what counts.
    replaceLevel(
        game, 1,
        std::string("snakegrid-level 1\nsize 4  3\n\nexit 3,1 right\n") + "snake 1 2,1 1,1 0,1\n");
    game.relaunch(1);
    ASSERT_TRUE(LevelRecords(game.runtime()).get(1));

    replaceLevel(game, 1, oneStepWider);
    game.relaunch(1);
    EXPECT_FALSE(LevelRecords(game.runtime()).get(1));
    EXPECT_EQ(infoLinesWith(game, "level 1 has changed since its best of 1 moves"), 1);
    // Progress keeps its meaning: the level was passed.
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 2);

    // A win on the new content starts a new record.
    game.drag({3, 1}, {4, 1});
    game.runSeconds(4.5);
    const auto record = LevelRecords(game.runtime()).get(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bestMoves, 1);
    // Still one line: the old record was already reported, and the new win has nothing outdated to
    // replace.
    EXPECT_EQ(infoLinesWith(game, "has changed"), 1);
}

// The second offer is worse, 9 moves and 1 star against 4 and 3, yet it wins because its hash is
// 222 and not 111. Results on different content are not compared.
TEST(LevelRecords, AnOfferOnOtherContentReplacesTheStoredRecord) {
    GameFixture game({{1, oneStep}}, 1);
    LevelRecords records(game.runtime());
    records.offer(5, 111, 4, 3);
    const LevelRecord kept = records.offer(5, 222, 9, 1);
    EXPECT_EQ(kept.bestMoves, 9);
    EXPECT_EQ(kept.stars, 1);
    EXPECT_EQ(records.get(5)->contentHash, 222);
    EXPECT_EQ(infoLinesWith(game, "level 5 has changed"), 1);
}

TEST(SavingNotice, ShownWhileTheDiskRefusesWritesAndGoneOnceAWriteSucceeds) {
    // Declared before the game so that it is destroyed after it.
    FailingDisk disk;
    GameFixture game({{1, oneStep}, {2, oneStep}}, 1);
    const std::string notice = "Canvas/SavingNotice";
    game.frames(1);
    EXPECT_FALSE(game.object(notice)->activeSelf());

    disk.fail(SQLITE_FULL);
    winOneStep(game);
    game.frames(1);
    EXPECT_TRUE(game.object(notice)->activeSelf());
    ASSERT_TRUE(game.click("NextButton"));
    game.runSeconds(1.0);
    ASSERT_EQ(game.scene().name(), "Loading");

    // The disk recovers while the Loading scene is still up, so the notice must be gone by the
    // time level 2 is reached.
    disk.fail(SQLITE_OK);
    game.runSeconds(2.5);
    ASSERT_EQ(game.scene().buildIndex(), 2);
    game.frames(1);
    EXPECT_FALSE(game.object(notice)->activeSelf());

    // Nothing of the refused writes is lost.
    game.relaunch(0);
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 2);
    ASSERT_TRUE(LevelRecords(game.runtime()).get(1));
}

}  // namespace
