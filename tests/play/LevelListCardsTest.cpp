// The level list on the home screen, the records it shows (kept against the
// level they were won on), the rules card before the first level, the
// pack-complete card as replay mode begins, and the notice shown while the
// disk refuses to save progress.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "play/LevelRecords.h"
#include "scenes/GameScenes.h"
#include "support/FailingDisk.h"
#include "support/GameFixture.h"
#include "support/LogLines.h"

namespace {

// The head at 2,1 stands one cell from the exit at 3,1, so a single step wins and par is 1.
const char* oneStep = R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
)";

// The content hash the records of these tests were won on.
constexpr int levelHash = 12345;

// Fits only a board laid out like oneStep, since the drag starts at its head. The wait lets the
// win play out, so that callers can click the victory window's buttons next.
void winOneStep(GameFixture& game) {
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.5);
}

engine::Button* button(GameFixture& game, const std::string& name) {
    return game.component<engine::Button>(name);
}

std::string text(GameFixture& game, const std::string& path) {
    return game.component<engine::TextLabel>(path)->text;
}

// Lookups need the full path below the canvas, while game.click takes the bare button name.
const std::string list = "Canvas/LevelList/";

TEST(LevelList, FreshPlayerHasTheFirstLevelOnly) {
    GameFixture game({{1, oneStep}, {2, oneStep}}, 0);
    ASSERT_TRUE(game.click("LevelsButton"));
    EXPECT_TRUE(button(game, list + "LevelButton1")->interactable);
    EXPECT_FALSE(button(game, list + "LevelButton2")->interactable);
    EXPECT_EQ(text(game, list + "LevelButton2/Stars"), "🔒");
    EXPECT_FALSE(game.click("LevelButton2"));
    // Level 275 is far beyond the first page, yet its button exists and carries its lock already,
    // so it can be checked without turning pages.
    EXPECT_FALSE(button(game, list + "LevelButton275")->interactable);
    EXPECT_EQ(text(game, list + "LevelButton275/Stars"), "🔒");
    EXPECT_FALSE(game.object(list + "LevelButton31")->activeSelf());
    EXPECT_EQ(text(game, list + "LevelsPage"), "1 – 30");

    // Chosen levels load directly, as a restart does: no loading screen.
    ASSERT_TRUE(game.click("LevelButton1"));
    game.frames(1);
    EXPECT_EQ(game.scene().buildIndex(), 1);
    // Both values still at 0 show that the loading route was not taken; the Play button's route
    // leaves lastNum at 2 in the next test.
    EXPECT_EQ(UImanager::LoadingNum, 0);
    EXPECT_EQ(LevelManager::lastNum, 0);
}

TEST(LevelList, OpensAtThePageOfTheFurthestLevelReached) {
    GameFixture game({{1, oneStep}, {40, oneStep}}, 0);
    // The list is built from the stored progress, so the value is set first and the home screen
    // launched again. Level 40 falls on the second page of 30, which runs from 31 to 60.
    game.runtime().prefs().setInt("Level", 40);
    game.relaunch(0);
    ASSERT_TRUE(game.click("LevelsButton"));
    EXPECT_EQ(text(game, list + "LevelsPage"), "31 – 60");
    EXPECT_TRUE(button(game, list + "LevelButton40")->interactable);
    EXPECT_FALSE(button(game, list + "LevelButton41")->interactable);
    // The focus opens on level 40, at the end of its row: the first Left
    // shows it, four more reach the row's start, and the next turns the page.
    for (int tap = 0; tap < 5; ++tap) game.tapKey(engine::Key::Left);
    EXPECT_EQ(text(game, list + "LevelsPage"), "31 – 60");
    EXPECT_TRUE(button(game, list + "LevelButton36")->focused());
    game.tapKey(engine::Key::Left);
    EXPECT_EQ(text(game, list + "LevelsPage"), "1 – 30");
    // Turning the page backwards keeps the row and lands at its end: 36 to 40 is the second row of
    // its page, and the second row of the first page is 6 to 10.
    EXPECT_TRUE(button(game, list + "LevelButton10")->focused());
    ASSERT_TRUE(game.click("LevelsNextButton"));
    ASSERT_TRUE(game.click("LevelsPreviousButton"));
    EXPECT_TRUE(game.object(list + "LevelButton1")->activeSelf());
    EXPECT_FALSE(button(game, list + "LevelsPreviousButton")->interactable);
    ASSERT_TRUE(game.click("LevelsCloseButton"));
    EXPECT_FALSE(game.object("Canvas/LevelList")->activeSelf());
    // Play keeps its continue route.
    ASSERT_TRUE(game.click("PlayButton"));
    EXPECT_EQ(LevelManager::lastNum, 2);
}

TEST(LevelList, EveryLevelIsOpenInReplayMode) {
    GameFixture game({{1, oneStep}}, 0);
    game.runtime().prefs().setInt("ismaxreached", 1);
    game.relaunch(0);
    ASSERT_TRUE(game.click("LevelsButton"));
    EXPECT_TRUE(button(game, list + "LevelButton275")->interactable);
    // Nine full pages cover 270 levels, so the last page holds the remaining five and its label
    // ends at 275 instead of 300.
    EXPECT_EQ(text(game, list + "LevelsPage"), "271 – 275");
}

TEST(LevelRecords, AWinKeepsItsMovesAndStarsAcrossARelaunch) {
    GameFixture game({{1, oneStep}, {2, oneStep}}, 1);
    game.drag({2, 1}, {3, 1});
    game.runSeconds(4.5);
    EXPECT_EQ(text(game, "Canvas/VictoryWindow/VictoryCard/VictoryStars"), "★★★");
    EXPECT_EQ(text(game, "Canvas/VictoryWindow/VictoryCard/VictoryScore"), "1 move · par 1");

    // The record is read through a new LevelRecords after the relaunch, so it must come from what
    // the win stored, not from the level that was being played.
    game.relaunch(0);
    const auto record = LevelRecords(game.runtime()).get(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bestMoves, 1);
    EXPECT_EQ(record->stars, 3);
    ASSERT_TRUE(game.click("LevelsButton"));
    EXPECT_EQ(text(game, list + "LevelButton1/Stars"), "★★★");
    EXPECT_TRUE(button(game, list + "LevelButton2")->interactable);  // won level 1 opens 2
}

TEST(LevelRecords, KeepTheFewerMovesAndTheMoreStars) {
    GameFixture game({{1, oneStep}}, 1);
    LevelRecords records(game.runtime());
    struct Case {
        int moves, par, stars, bestMoves, bestStars;
    };
    // The order matters, because each offer meets the record left by the ones before it. With par
    // 6, 9 moves earn 2 stars; 12 moves earn 1 and change nothing; 6 moves earn 3 and improve both
    // values; 7 moves leave 6 and 3 in place.
    const Case cases[] = {{9, 6, 2, 9, 2}, {12, 6, 1, 9, 2}, {6, 6, 3, 6, 3}, {7, 6, 2, 6, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelRecords::starsFor(c.moves, c.par), c.stars) << c.moves;
        const LevelRecord kept = records.offer(7, levelHash, c.moves, c.stars);
        EXPECT_EQ(kept.bestMoves, c.bestMoves);
        EXPECT_EQ(kept.stars, c.bestStars);
    }
}

TEST(RulesCard, ShownOnceBeforeTheFirstLevel) {
    GameFixture game({{1, oneStep}}, 1);
    ASSERT_TRUE(game.object("Canvas/RulesCard")->activeSelf());
    ASSERT_TRUE(game.click("RulesCloseButton"));
    EXPECT_FALSE(game.object("Canvas/RulesCard")->activeSelf());
    game.relaunch(1);
    EXPECT_FALSE(game.object("Canvas/RulesCard")->activeSelf());

    // From the home screen it opens on demand, over everything.
    game.relaunch(0);
    ASSERT_TRUE(game.click("RulesButton"));
    EXPECT_TRUE(game.object("Canvas/RulesCard")->activeSelf());
    // A click on a button beneath the open card does not get through; the same click works once
    // the card is closed.
    EXPECT_FALSE(game.click("PlayButton"));
    ASSERT_TRUE(game.click("RulesCloseButton"));
    EXPECT_TRUE(game.click("PlayButton"));
}

TEST(RulesCard, ReplayModeShowsThePackCompleteCardInstead) {
    GameFixture game({{1, oneStep}}, 1);
    game.runtime().prefs().setInt("ismaxreached", 1);
    game.relaunch(1);
    EXPECT_FALSE(game.object("Canvas/RulesCard")->activeSelf());
    EXPECT_TRUE(game.object("Canvas/PackCompleteCard")->activeSelf());
}

// No button closes the card here: the drag reaches the board while the card is showing, and the
// step itself hides it.
TEST(RulesCard, TheFirstStepPutsItAway) {
    GameFixture game({{1, oneStep}}, 1);
    ASSERT_TRUE(game.object("Canvas/RulesCard")->activeSelf());
    game.press({2, 1});
    game.moveTo({3, 1});
    game.release();
    EXPECT_FALSE(game.object("Canvas/RulesCard")->activeSelf());
}

TEST(PackCompleteCard, GreetsTheFirstReplayLevelWithTheTotalStars) {
    GameFixture game({{30, oneStep}, {31, oneStep}}, 30);
    EXPECT_FALSE(game.object("Canvas/PackCompleteCard")->activeSelf());
    // The total is summed from the stored records, so levels that were never played here can
    // supply it: 2 + 3 = 5 stars, out of 275 levels * 3 = 825.
    LevelRecords(game.runtime()).offer(3, levelHash, 5, 2);
    LevelRecords(game.runtime()).offer(4, levelHash, 5, 3);
    game.runtime().prefs().setInt("ismaxreached", 1);
    game.relaunch(31);
    ASSERT_TRUE(game.object("Canvas/PackCompleteCard")->activeSelf());
    EXPECT_EQ(text(game, "Canvas/PackCompleteCard/PackCompleteStars"), "★ 5 of 825");
    ASSERT_TRUE(game.click("PackCompleteCloseButton"));
    // Still in replay mode, but the card has been closed once, and that must hold across a
    // relaunch and on another level.
    game.relaunch(30);
    EXPECT_FALSE(game.object("Canvas/PackCompleteCard")->activeSelf());
}

// Also won in one step, but a column wider with the snake and exit moved along. The content
// differs from oneStep while the best stays at 1 move, so only the content can tell the records
// apart.
const char* oneStepWider = R"(snakegrid-level 1
size 5 3
exit 4,1 right
snake 1 3,1 2,1 1,1
)";

// Overwrites the level file in the levels folder beside the data folder. The stream is a
// temporary, closed at the end of the statement, so the text is on file before the caller
// relaunches to load it.
void replaceLevel(GameFixture& game, int index, const std::string& text) {
    const auto levels = game.dataFolder().parent_path() / "levels";
    std::ofstream(scenes::GameScenes::levelFile(levels.string(), index)) << text;
}

int infoLinesWith(GameFixture& game, const std::string& part) {
    int count = 0;
    for (const std::string& text : logLinesAtLevel(game.runtime().log(), engine::LogLevel::Info)) {
        // The comparison adds 1 or 0, so a line counts once even if it holds the part several
        // times.
        count += text.find(part) != std::string::npos;
    }
    return count;
}

TEST(LevelRecords, AreKeptForTheSameLevelAndDroppedOnceItsContentChanged) {
    GameFixture game({{1, oneStep}, {2, oneStep}}, 1);
    winOneStep(game);
    ASSERT_TRUE(game.click("NextButton"));
    // Loading the won level again with its file untouched is the baseline: the record stays and no
    // change is logged.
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
    // Still the one line from the reload: the old record was already dropped, so the new win had
    // nothing to replace and logged nothing more.
    EXPECT_EQ(infoLinesWith(game, "has changed"), 1);
}

TEST(LevelRecords, AnOfferOnOtherContentReplacesTheStoredRecord) {
    GameFixture game({{1, oneStep}}, 1);
    LevelRecords records(game.runtime());
    records.offer(5, 111, 4, 3);
    // Worse on both counts than the 4 moves and 3 stars stored, yet it wins, because the hash
    // differs. Under the same hash the record would have stayed at 4 and 3.
    const LevelRecord kept = records.offer(5, 222, 9, 1);
    EXPECT_EQ(kept.bestMoves, 9);
    EXPECT_EQ(kept.stars, 1);
    EXPECT_EQ(records.get(5)->contentHash, 222);
    EXPECT_EQ(infoLinesWith(game, "level 5 has changed"), 1);
}

TEST(SavingNotice, ShownWhileTheDiskRefusesWritesAndGoneOnceAWriteSucceeds) {
    // Declared before the game so that it is destroyed after it: whatever the game writes while
    // shutting down still finds the disk in place.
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
    // Pins down the moment of recovery: the disk starts to accept writes again during the loading
    // screen, before level 2 is up.
    ASSERT_EQ(game.scene().name(), "Loading");

    disk.fail(SQLITE_OK);
    game.runSeconds(2.5);
    ASSERT_EQ(game.scene().buildIndex(), 2);
    game.frames(1);
    EXPECT_FALSE(game.object(notice)->activeSelf());

    // Nothing of the refused writes is lost.
    game.relaunch(0);
    // Both the progress and the record come from a win made while writes were refused, so they
    // must have been kept and written once the disk recovered.
    EXPECT_EQ(game.runtime().prefs().getInt("Level"), 2);
    ASSERT_TRUE(LevelRecords(game.runtime()).get(1));
}

}  // namespace
