/*
 * The tests follow the day's speed rounds from the fake server to the lobby's tiles: their
 * wording, their order, and how later loads change them. ServeRounds sets what the server answers,
 * RunChain loads it, and some frames pass before Tiles is read. The speed-round scene is loaded
 * before the lobby, because a pressed tile hands its mode to that scene. The first test calls
 * static functions only and needs no fixture.
 */
#include "tests/game/lobby/LobbyFixture.h"

#include "game/lobby/SpeedRoundFeature.h"
#include "game/lobby/SpeedRoundFeatureIcon.h"
#include "game/lobby/SpeedRoundsFeatureContainer.h"
#include "game/speedrounds/DailyChallengeController.h"

#include "engine/access/AccessibleLabel.h"

namespace gameboot::testing
{
namespace
{

using LobbyComponents::SpeedRoundFeatureIcon;
using Mode = Controller::DailyChallengeController::SpeedRoundMode;

TEST(SpeedRoundTileTime, HoursAndMinutesInTheCulturesTwelveHourForm)
{
    // The cases sit around the turns of the twelve-hour clock: hour 0 and hour 12 both read 12,
    // and 13:07 becomes 1:07 PM, with no leading zero on the hour but two digits for the minutes.
    const std::pair<engine::DateTime, const char*> cases[] = {
        {engine::DateTime(2024, 3, 15, 0, 5, 0), "12:05 AM"},  {engine::DateTime(2024, 3, 15, 9, 0, 0), "9:00 AM"},
        {engine::DateTime(2024, 3, 15, 12, 30, 0), "12:30 PM"}, {engine::DateTime(2024, 3, 15, 13, 7, 0), "1:07 PM"},
        {engine::DateTime(2024, 3, 15, 23, 59, 0), "11:59 PM"}};
    for (const auto& [time, text] : cases)
        EXPECT_EQ(SpeedRoundFeatureIcon::MakeTimeString(time), text);
    EXPECT_EQ(SpeedRoundFeatureIcon::MakeModeString(Mode::WordRush), "Word Rush");
    EXPECT_EQ(SpeedRoundFeatureIcon::MakeModeString(Mode::CrosswordCountdown), "Crossword Countdown");
    EXPECT_EQ(SpeedRoundFeatureIcon::MakeModeString(Mode::MysteryWords), "Mystery Words");
    // Classic has no name on a tile; the empty text also ends up in the spoken label of a tile
    // with an unknown mode.
    EXPECT_EQ(SpeedRoundFeatureIcon::MakeModeString(Mode::Classic), "");
}

class SpeedRoundPanel : public LobbyFixture
{
protected:
    // The day's rounds: `modes` at 12am, 9am, 12pm, ... of the fake's day, codes ending in `suffix`.
    void ServeRounds(std::vector<std::string> modes, std::string suffix = "")
    {
        // The source is called later, when the app asks for the rounds, so it holds copies of
        // `modes` and `suffix`.
        fake.Game().SetSpeedRoundSources(
            [modes, suffix](const std::string& assets) {
                std::vector<Objects::UserSpeedRoundData> rounds;
                // Five start hours, so `modes` may have at most five entries.
                const int hours[] = {0, 9, 12, 17, 20};
                for (std::size_t i = 0; i < modes.size(); ++i)
                {
                    // The fake's first round supplies the fields not set below. A mode the fake
                    // knows gets its own data URL; an unknown one such as "blitz" keeps the first
                    // round's.
                    Objects::UserSpeedRoundData round = FakeGameEndpoints::SpeedRounds(assets)[0];
                    for (const auto& known : FakeGameEndpoints::SpeedRounds(assets))
                        if (known.mode == modes[i])
                            round.url = known.url;
                    round.mode = modes[i];
                    // The position keeps two rounds of one mode apart, and the suffix makes every
                    // code new: "SR-mystery-0" becomes "SR-mystery-0-next".
                    round.code = "SR-" + modes[i] + "-" + std::to_string(i) + suffix;
                    round.start_time = FakeGameEndpoints::kRoundsStart + hours[i] * 3600;
                    // Times are in seconds. A round lasts 10740 s, so one starting at 9:00 ends at
                    // 11:59, a minute before the 12:00 round begins.
                    round.end_time = round.start_time + 3 * 3600 - 60;
                    rounds.push_back(round);
                }
                return rounds;
            },
            {});
    }

    // Returns its own vector, which does not follow later changes; call it again after each chain.
    std::vector<SpeedRoundFeatureIcon*> Tiles() const
    {
        return Lobby()->speedRoundFeature->speedRoundFeatureContainer->Icons();
    }
};

TEST_F(SpeedRoundPanel, OneTilePerRoundWithItsPanelTimeAndSpokenLabelAndATapStartsItsMode)
{
    // "blitz" is no mode the game knows. Its tile is still made, but with no background panel and
    // an empty mode name, hence the two spaces in its label.
    ServeRounds({"rush", "crossword", "mystery", "blitz"});
    LoadScenes({Controller::Scenes::DailyChallenge});
    ASSERT_NE(StartLobby(), nullptr);
    ASSERT_TRUE(RunChain(false, 1));
    RunFrames(20);
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 4u);
    const char* times[] = {"12:00 AM", "9:00 AM", "12:00 PM", "5:00 PM"};
    const char* labels[] = {"Play the Word Rush Speed Round now", "Play the Crossword Countdown Speed Round now",
                            "Play the Mystery Words Speed Round now", "Play the  Speed Round now"};
    // Each tile is compared with its own panel for its mode. The size check above must come first,
    // as these lines index the tiles.
    engine::Transform* panels[] = {tiles[0]->wordRushBgPanelTransform.Get(),
                                   tiles[1]->crosswordCountdownBgPanelTransform.Get(),
                                   tiles[2]->mysteryWordsBgPanelTransform.Get(), nullptr};
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        EXPECT_EQ(tiles[i]->timeLabel->Text(), times[i]) << i;
        EXPECT_EQ(tiles[i]->mainAccessibleLabel->Text(), labels[i]) << i;
        EXPECT_EQ(tiles[i]->ActiveBgPanel(), panels[i]) << i;
        EXPECT_EQ(tiles[i]->GetSpeedRoundIconIndex(), static_cast<int>(i + 1));
    }

    // A tap on the crossword tile asks the speed-round scene for that mode.
    auto* scene = Controller::DailyChallengeController::GetScene();
    tiles[1]->mainBtn->Press();
    EXPECT_TRUE(scene->Loading());
    // The wait also ends when loading stops without a result; the check below then compares an
    // empty mode and fails instead of reading null.
    ASSERT_TRUE(Until([scene] { return scene->SelectedKind() != nullptr || !scene->Loading(); }));
    EXPECT_EQ(scene->ChallengeData() ? scene->ChallengeData()->mode : "", "crossword");
    scene->BackToLobby(); // leaving while it loads stops the load
    EXPECT_FALSE(scene->Loading());

    // The other mode's tile asks for a Classic round, which starts nothing.
    tiles[3]->mainBtn->Press();
    EXPECT_FALSE(scene->Loading());
}

TEST_F(SpeedRoundPanel, UpdatesRebuildChangedTilesAddNewOnesAndRemoveTheSurplus)
{
    ServeRounds({"rush", "crossword", "mystery"});
    LoadScenes({Controller::Scenes::DailyChallenge});
    ASSERT_NE(StartLobby(), nullptr);
    ASSERT_TRUE(RunChain(false, 1));
    RunFrames(20);
    ASSERT_EQ(Tiles().size(), 3u);
    // Kept only to compare addresses later, to tell a reused tile from a rebuilt one.
    SpeedRoundFeatureIcon* first = Tiles()[0];

    // Fewer rounds: the surplus tile shrinks away.
    ServeRounds({"rush", "crossword"});
    // The first two rounds come out with the same codes and times as before, since both depend on
    // mode and position; only "SR-mystery-2" is gone.
    ASSERT_TRUE(RunChain(false, 1));
    RunFrames(20);
    ASSERT_EQ(Tiles().size(), 2u);
    EXPECT_EQ(Tiles()[0], first); // unchanged rounds keep their tiles

    // A new day: changed rounds are set up again and a longer list gets its tiles.
    ServeRounds({"mystery", "rush", "crossword", "mystery"}, "-next");
    ASSERT_TRUE(RunChain(false, 1));
    RunFrames(60);
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 4u);
    // A tile belongs to its position, not its round: the same object now shows mystery instead of
    // rush, so its mode, data and panel must all have been replaced.
    EXPECT_EQ(tiles[0], first);
    EXPECT_EQ(tiles[0]->GetMode(), Mode::MysteryWords);
    EXPECT_EQ(tiles[0]->GetSpeedRoundData().code, "SR-mystery-0-next");
    EXPECT_EQ(tiles[0]->ActiveBgPanel(), tiles[0]->mysteryWordsBgPanelTransform.Get());
    // The fourth round starts at hour 17, and the icon index counts from 1.
    EXPECT_EQ(tiles[3]->timeLabel->Text(), "5:00 PM");
    EXPECT_EQ(tiles[3]->GetSpeedRoundIconIndex(), 4);
}

} // namespace
} // namespace gameboot::testing
