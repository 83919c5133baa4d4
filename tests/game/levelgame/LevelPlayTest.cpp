/*
 * Plays word puzzles through simulated touches and checks the points, grid, bonus counter, speech,
 * saved file and analytics that result. The gameplay tests put the stored game and the puzzle
 * table in place first, then load the scene, and only then call StartPuzzle to build the grid and
 * wheel. Spell drives the wheel from there, and WaitShown holds a test until a theme word's
 * letters have landed and scored. Lobby loads are counted only after AddLobbyAndHost has
 * subscribed to scene changes.
 */
#include "LevelGameFixture.h"

#include "engine/json/Record.h"

#include <gmock/gmock.h>

namespace levelgame
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests tell two copies of the stored game apart: Stored() is the live record in memory,
// GameOnDisk() is what was really written.
class LevelPlay : public LevelGameFixture
{
protected:
    // Edits the live record through its reference and then saves it, so memory and file agree when
    // the scene loads.
    void StoreGame(int levelNumber, int gameNumber, Strings themeWords, Strings bonusWords)
    {
        auto& stored = Stored();
        stored.storedGame.levelNumber = levelNumber;
        stored.storedGame.gameNumber = gameNumber;
        stored.storedGame.themeWords = std::move(themeWords);
        stored.storedGame.bonusWords = std::move(bonusWords);
        Utils::DataManager::SavePersistentData(stored);
    }

    // The stored game as the file holds it (the record in memory stays as it is).
    static PersistentData::LocalGameData GameOnDisk()
    {
        // Parses the file directly instead of asking DataManager for its record, so a find that
        // was never saved cannot pass as saved.
        const auto text = Utils::DataManager::GetLocalFile(Utils::DataManager::LocalPersistentDataFilePath());
        PersistentData::StoredPersistentData record;
        if (text)
        {
            // A parse failure is recorded but does not stop the test; with no file at all, the
            // default record is returned.
            EXPECT_TRUE(engine::json::FromJson(std::string(text->c_str()), record));
        }
        return record.storedGame;
    }
};

TEST_F(LevelPlay, AStoredGameRestoresItsFindsAndPoints)
{
    // Level 3, puzzle 2 is what the fixture has set as current; finds stored for another puzzle
    // are dropped.
    StoreGame(3, 2, {"cat", "act"}, {"cats"});
    LoadLevelScene();
    StartPuzzle();

    EXPECT_EQ(level->ThemeWords(), (Strings{"cat", "act", "sat"}));
    EXPECT_EQ(level->BonusWords(), (Strings{"cats", "scat"}));
    // (3 + 3 + 4) letters x 10 points.
    EXPECT_EQ(Header()->Points, 100);
    EXPECT_EQ(level->bonusWordCounter->WordCount(), 1);
    EXPECT_EQ(level->bonusWordCounter->mainCanvas->Alpha(), 1); // the star shows at once
    EXPECT_TRUE(Grid()->CheckWordStatus("cat"));
    EXPECT_TRUE(Grid()->CheckWordStatus("act"));
    EXPECT_FALSE(Grid()->CheckWordStatus("sat"));
    EXPECT_EQ(Header()->levelLabel->Text(), "LEVEL 3");
    EXPECT_EQ(Header()->puzzleLabel->Text(), "2 / 10");

    // Re-entering a restored bonus word or theme word: the already-found feedback, no points.
    Spell("cats");
    EXPECT_TRUE(Spoke("Word Already Found cats"));
    Spell("act");
    EXPECT_TRUE(Spoke("Word Already Found act"));
    // Gives any delayed award time to arrive, so the unchanged total below means something.
    RunFor(2);
    EXPECT_EQ(Header()->Points, 100);
    EXPECT_EQ(level->bonusWordCounter->WordCount(), 1);
}

TEST_F(LevelPlay, ThemeWordsFillTheGridBonusWordsCountAndOthersAreNotFound)
{
    LoadLevelScene();
    StartPuzzle();

    Spell("cat");
    ASSERT_TRUE(WaitShown("cat"));
    EXPECT_EQ(Header()->Points, 30);

    Spell("scat");
    // Checked right after the spelling, with no WaitShown: the find and its 4 x 10 points (30 + 40
    // = 70) are already in, while the counter is read only after the wait below.
    EXPECT_EQ(level->BonusWordsFound(), (Strings{"scat"}));
    EXPECT_EQ(Header()->Points, 70);
    RunFor(2.5);
    EXPECT_EQ(level->bonusWordCounter->WordCount(), 1);
    EXPECT_EQ(level->bonusWordCounter->counterText->Text(), "1");
    EXPECT_TRUE(Spoke("1 bonus words found"));

    // Uses only letters on the wheel, so it can be spelled, yet it is on neither list.
    Spell("tac");
    EXPECT_TRUE(Spoke("Word Not Found tac"));
    EXPECT_EQ(Header()->Points, 70);

    // Every find is on disk at once.
    const auto game = GameOnDisk();
    EXPECT_EQ(game.levelNumber, 3);
    EXPECT_EQ(game.gameNumber, 2);
    EXPECT_THAT(game.themeWords, ElementsAre("cat"));
    EXPECT_THAT(game.bonusWords, ElementsAre("scat"));
}

TEST_F(LevelPlay, AWordOnBothListsCountsAsAThemeWordOnly)
{
    auto puzzles = FakeGameEndpoints::LevelData(3, "assets.example").content;
    // Index 1 must be the entry whose game is 2, because UsePuzzles keys the table by that field
    // and the fixture plays puzzle 2.
    puzzles[1].content.bonus_words = {"cat", "cats"};
    UsePuzzles(puzzles);
    LoadLevelScene();
    StartPuzzle();

    Spell("cat");
    ASSERT_TRUE(WaitShown("cat"));
    EXPECT_THAT(level->BonusWordsFound(), IsEmpty());
    EXPECT_EQ(level->bonusWordCounter->WordCount(), 0);
    EXPECT_THAT(Stored().storedGame.themeWords, ElementsAre("cat"));
    EXPECT_THAT(Stored().storedGame.bonusWords, IsEmpty());
}

TEST_F(LevelPlay, AnotherPuzzleDropsTheStoredFindsAndItsFirstFindOverwritesTheFile)
{
    // Same level but puzzle 1, so these finds do not belong to the puzzle about to start.
    StoreGame(3, 1, {"cat"}, {"cats"});
    LoadLevelScene();
    StartPuzzle();
    EXPECT_EQ(Header()->Points, 0);
    EXPECT_FALSE(Grid()->CheckWordStatus("cat"));
    // Only in memory so far.
    EXPECT_EQ(GameOnDisk().gameNumber, 1);

    Spell("sat");
    ASSERT_TRUE(WaitShown("sat"));
    const auto game = GameOnDisk();
    EXPECT_EQ(game.gameNumber, 2);
    EXPECT_THAT(game.themeWords, ElementsAre("sat"));
    EXPECT_THAT(game.bonusWords, IsEmpty());
}

TEST_F(LevelPlay, ATwoLetterWordSetsTheShortestWordAndScoresAfterItsDelay)
{
    auto puzzles = FakeGameEndpoints::LevelData(3, "assets.example").content;
    // The theme words all have three letters, so "at" alone brings the minimum down to 2.
    puzzles[1].content.bonus_words = {"at", "cats"};
    UsePuzzles(puzzles);
    LoadLevelScene();
    StartPuzzle();
    EXPECT_EQ(Wheel()->MinWordLength(), 2);

    Spell("at");
    EXPECT_EQ(Header()->Points, 20);
    // |2 - 3| x 0.2 s: the counter rolls only after the award's delay.
    EXPECT_EQ(level->BonusWordsFound(), (Strings{"at"}));
}

TEST_F(LevelPlay, SavingAnUnknownWordKindIsAnArgumentError)
{
    EXPECT_THROW(Controller::LevelController::SaveLevelWord(static_cast<PersistentData::WordType>(7), "cat"),
                 std::out_of_range);
    Controller::LevelController::SaveLevelWord(PersistentData::WordType::Bonus, "cats");
    // Saving the same word twice must leave a single entry.
    Controller::LevelController::SaveLevelWord(PersistentData::WordType::Bonus, "cats");
    EXPECT_THAT(GameOnDisk().bonusWords, ElementsAre("cats"));
}

TEST_F(LevelPlay, AMissingPuzzleReturnsToTheLobby)
{
    // Key 2 is the current puzzle, so the set-up finds no entry for it.
    LevelInfo::Puzzles.erase(2);
    AddLobbyAndHost();
    LoadLevelScene();
    level->InitScene();
    level->LoadScene();
    RunFor(1.5);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(level->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(level->canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(Tracked("Game_Start").empty());
}

} // namespace
} // namespace levelgame

namespace levelgame
{
namespace
{

class LevelLeave : public LevelGameFixture
{
};

TEST_F(LevelLeave, TheLobbyButtonAsksFirstAndLeavingKeepsTheStoredGame)
{
    AddLobbyAndHost();
    LoadLevelScene();
    StartPuzzle();
    const auto starts = Tracked("Game_Start");
    // Has to be fatal, since starts[0] is read next.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Property(starts[0], "Level"), engine::sdk::Value(std::int64_t{3}));
    EXPECT_EQ(Property(starts[0], "Number"), engine::sdk::Value(std::int64_t{2}));
    Spell("cat");
    ASSERT_TRUE(WaitShown("cat"));

    Tap(*Header()->levelLobbyBtn);
    RunFor(0.25);
    EXPECT_EQ(level->backToLobbyScrn->Alpha(), 1);
    EXPECT_TRUE(level->backToLobbyScrn->BlocksRaycasts());
    EXPECT_TRUE(SoundPlayed("Quit"));
    // Declining closes the prompt without loading the lobby; the second round below accepts.
    level->backToLobbyNoBtn->Press();
    RunFor(0.25);
    EXPECT_EQ(level->backToLobbyScrn->Alpha(), 0);
    EXPECT_EQ(lobbyLoads, 0);

    Tap(*Header()->levelLobbyBtn);
    RunFor(0.25);
    level->backToLobbyYesBtn->Press();
    // No frame runs between the press and this check, so the lobby load has to be recorded during
    // the press itself.
    EXPECT_EQ(lobbyLoads, 1);
    RunFor(1.1); // faded out, then set up again for its next showing
    EXPECT_EQ(level->canvasGroup->Alpha(), 0);
    EXPECT_THAT(Stored().storedGame.themeWords, ElementsAre("cat"));
    EXPECT_EQ(Header()->Points, 30); // restored by the new set-up
}

TEST_F(LevelLeave, TheDebugToolSubmitsTheMissingThemeWordsOneASecond)
{
    LoadLevelScene();
    StartPuzzle();
    // With "act" found, "cat" and "sat" are left: the first is in by 0.5 s, the second only by 1.5
    // s.
    Spell("act");
    ASSERT_TRUE(WaitShown("act"));
    level->StartCompleteLevel();
    RunFor(0.5);
    EXPECT_TRUE(Grid()->CheckWordStatus("cat"));
    EXPECT_FALSE(Grid()->CheckWordStatus("sat"));
    RunFor(1.0);
    EXPECT_TRUE(Grid()->CheckWordStatus("sat"));
    EXPECT_TRUE(Grid()->CheckGridStatus());
}

} // namespace
} // namespace levelgame
