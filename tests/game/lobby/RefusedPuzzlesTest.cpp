/*
 * The tests edit the data of level 1 before the fake server hands it out, run the lobby's load
 * chain, and check which puzzles remain in LevelInfo::Puzzles, what was logged and what the level
 * tile does. The edited route has to be in place before RunChain, since the chain fetches it. One
 * parameterized test breaks the current puzzle in ten ways; two plain tests empty the level or
 * break only its second puzzle.
 */
#include "tests/game/lobby/LobbyFixture.h"

#include "game/data/PuzzleLimits.h"
#include "game/level/LevelController.h"
#include "game/level/WordGridController.h"

#include "engine/core/Log.h"

#include <climits>

namespace gameboot::testing
{
namespace
{

using PersistentData::LevelInfo;

// Level data edited on its way from the server. Every puzzle that cannot be played is refused with
// one warning naming it; the lobby still reports ready, and its level tile says that nothing can be
// played instead of sending the player back and forth.
class RefusedPuzzles : public LobbyFixture
{
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        // A returning player: no home tutorial takes the input away when the lobby shows.
        auto& stored = Utils::DataManager::GetPersistentData();
        // The stored data is held by reference, so the flag changes the live object and the save
        // then writes it out. It has to be set before RunChain shows the lobby.
        stored.homeFtuxFinished = true;
        Utils::DataManager::SavePersistentData(stored);
    }

    // Serves the fake's usual level 1 with one change made by `edit`, which runs before this
    // returns, so a lambda may capture locals. The path is fixed to level 1, so the chain sees the
    // edit only while the user status names that level.
    void ServeLevel(const std::function<void(::Responses::LevelDataResponse&)>& edit)
    {
        ::Responses::LevelDataResponse level = FakeGameEndpoints::LevelData(1, AssetsHost());
        edit(level);
        fake.Route("GET", "/vorbalina/levels/1.json",
                   qor::testsupport::Reply::Json(200, engine::json::ToJson(level)));
    }

    // The level game's scene is loaded ahead of the lobby, so its controller is there when the
    // chain reports and when the tile is tapped.
    Controller::LobbyController* StartWithLevelGame()
    {
        LoadScenes({Controller::Scenes::LoadLevel});
        return StartLobby();
    }

    static int Warnings(const engine::LogCapture& log, std::string_view fragment)
    {
        int count = 0;
        // Each comparison adds 0 or 1, so a line holding the fragment twice still counts once, and
        // lines of other levels count nothing.
        for (const auto& line : log.Lines())
            count += line.level == engine::Log::Level::Warning && line.text.find(fragment) != std::string::npos;
        return count;
    }
};

struct Edit
{
    const char* name;
    std::function<void(Objects::PuzzleData&)> apply;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Edit.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Edit& edit, std::ostream* out)
{
    *out << edit.name;
}

class RefusedCurrentPuzzle : public RefusedPuzzles, public ::testing::WithParamInterface<Edit>
{
};

// The tile opens the error screen, never the level game; its button leaves the player in the lobby.
void ExpectTileSaysNothingCanBePlayed(Controller::LobbyController& lobby, const engine::LogCapture& log)
{
    RunFrames(10);
    Tap(*lobby.levelFeature->levelFeaturePlayBtn);
    const auto* error = Controller::ErrorController::GetErrorController();
    // A failed ASSERT leaves only this helper, not the test that called it. Both callers use it as
    // their last step, so nothing runs on afterwards.
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(RunFramesUntil([error] { return error->IsShown(); }, 30));
    EXPECT_FALSE(log.Contains("No puzzle to play"));
    // `error` points to const, so the button is pressed through a newly fetched pointer.
    Controller::ErrorController::GetErrorController()->InvokeButtonAction();
    EXPECT_FALSE(error->IsShown());
}

TEST_P(RefusedCurrentPuzzle, IsRefusedWithOneWarningAndTheLobbyIsReady)
{
    // GetParam is static, which lets the lambda use it without a capture. Entry 0 of the content
    // is puzzle 1, the player's current one.
    ServeLevel([](::Responses::LevelDataResponse& level) { GetParam().apply(level.content[0]); });
    // Capturing starts before the scenes load, so the exact counts below cover the whole run.
    engine::LogCapture log;
    Controller::LobbyController* lobby = StartWithLevelGame();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(RunChain(true, 1, 600));
    EXPECT_TRUE(lobby->DataLoaded());

    // Only the edited puzzle goes; its warning names it and why.
    EXPECT_EQ(LevelInfo::Puzzles.size(), 9u);
    // The key is checked besides the size: 10 puzzles less one is 9 whichever was dropped. With
    // NoPuzzleNumber the key 1 is missing too, as that puzzle's number became 0.
    EXPECT_FALSE(LevelInfo::Puzzles.contains(1));
    EXPECT_EQ(Warnings(log, "refused"), 1);
    // The search is case-sensitive, so this does not also match the level game's "No puzzle 1 in
    // level 1".
    EXPECT_EQ(Warnings(log, "Level 1, puzzle "), 1);
    EXPECT_EQ(Warnings(log, GetParam().reason), 1);
    EXPECT_EQ(Warnings(log, "No puzzle 1 in level 1"), 1); // the level game's, once
    ExpectTileSaysNothingCanBePlayed(*lobby, log);
}

// The edits index theme words 0 to 2, so the fake's first puzzle needs at least three. INT_MAX is
// there because adding even 1 to it overflows an int, which a bounds check that adds first would
// get wrong. The names become test name suffixes and must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    EditedData, RefusedCurrentPuzzle,
    ::testing::Values(
        Edit{"HugeRow", [](Objects::PuzzleData& p) { p.content.theme_words[0].row = 100000000; }, "outside the grid"},
        Edit{"LargestRow", [](Objects::PuzzleData& p) { p.content.theme_words[2].row = INT_MAX; }, "outside the grid"},
        Edit{"NegativeRow", [](Objects::PuzzleData& p) { p.content.theme_words[1].row = -1; }, "outside the grid"},
        Edit{"LongWord", [](Objects::PuzzleData& p) { p.content.theme_words[0].word = std::string(100000, 'a'); },
             "longer than its 4 letters"},
        Edit{"EmptyWord", [](Objects::PuzzleData& p) { p.content.theme_words[0].word.clear(); }, "an empty word"},
        Edit{"NoThemeWords", [](Objects::PuzzleData& p) { p.content.theme_words.clear(); }, "no theme words"},
        Edit{"TooManyThemeWords",
             [](Objects::PuzzleData& p) { p.content.theme_words.assign(1000, {"cat", 0, 0}); }, "theme words (at most"},
        Edit{"NoLetters", [](Objects::PuzzleData& p) { p.content.letters.clear(); }, "no letters"},
        Edit{"HugeWheel", [](Objects::PuzzleData& p) { p.content.letters.assign(1000, "A"); }, "letters (at most"},
        Edit{"NoPuzzleNumber", [](Objects::PuzzleData& p) { p.game = 0; }, "no puzzle number"}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST_F(RefusedPuzzles, EmptyContentLeavesAReadyLobbyWithNothingToPlay)
{
    ServeLevel([](::Responses::LevelDataResponse& level) { level.content.clear(); });
    engine::LogCapture log;
    Controller::LobbyController* lobby = StartWithLevelGame();
    ASSERT_TRUE(RunChain(true, 1, 600));
    EXPECT_TRUE(LevelInfo::Puzzles.empty());
    EXPECT_EQ(Warnings(log, "No puzzle 1 in level 1"), 1); // the level game's, once
    ExpectTileSaysNothingCanBePlayed(*lobby, log);
}

TEST_F(RefusedPuzzles, ALaterBadPuzzleLeavesTheCurrentOnePlayable)
{
    // Entry 1 is puzzle 2, while the warning counts theme words from 1: theme_words[0] is reported
    // as "theme word 1".
    ServeLevel([](::Responses::LevelDataResponse& level) { level.content[1].content.theme_words[0].row = -3; });
    engine::LogCapture log;
    Controller::LobbyController* lobby = StartWithLevelGame();
    ASSERT_TRUE(RunChain(true, 1, 600));
    EXPECT_EQ(LevelInfo::Puzzles.size(), 9u);
    EXPECT_TRUE(LevelInfo::Puzzles.contains(1));
    EXPECT_FALSE(LevelInfo::Puzzles.contains(2));
    EXPECT_EQ(Warnings(log, "Level 1, puzzle 2 refused: theme word 1: row -3 outside the grid"), 1);
    EXPECT_FALSE(log.Contains("No puzzle 1"));

    RunFrames(10);
    Tap(*lobby->levelFeature->levelFeaturePlayBtn);
    RunFrames(5);
    EXPECT_FALSE(Controller::ErrorController::GetErrorController()->IsShown());
    auto* level = Controller::LevelController::GetScene();
    ASSERT_NE(level, nullptr);
    // These are puzzle 1's words, so dropping puzzle 2 did not shift the current puzzle.
    EXPECT_EQ(level->GetWordGridController()->Words(), (std::vector<std::string>{"cat", "act", "sat"}));
}

} // namespace
} // namespace gameboot::testing
