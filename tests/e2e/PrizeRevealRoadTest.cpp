#include "tests/e2e/MainRoadFixture.h"

#include "tests/support/framework/FakeDailyPrizeEndpoints.h"

#include "game/data/DataManager.h"

#include "framework/core/QorDataManager.h"

#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"

#include <algorithm>
#include <string>

namespace e2e
{
namespace
{

using Prizes = qor::testsupport::FakeDailyPrizeEndpoints;

// The main road of a returning player after a drawing: the lobby reveals the drawing's winner, then
// the gift box with the prize now in play, and goes on once the reveal has closed.
class PrizeRevealRoad : public MainRoadFixture
{
protected:
    // A player who installed the app days ago and has been through the home tutorial.
    static void ReturningPlayer()
    {
        auto& dates = qor::Utils::QorDataManager::GetAppIdData();
        dates.appInstallDate = engine::Culture::Current().ToShortDateString(engine::DateTime::Today().AddDays(-5));
        dates.appUpdateDate.clear();
        qor::Utils::QorDataManager::SaveAppIdData();
        PersistentData::StoredPersistentData stored = Utils::DataManager::GetPersistentData();
        stored.homeFtuxFinished = true;
        Utils::DataManager::SavePersistentData(stored);
    }

    // The position of the first line that begins with `start`; lines.size() when there is none.
    std::size_t LineOf(const std::string& start) const
    {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
        return static_cast<std::size_t>(it - lines.begin());
    }
};

TEST_F(PrizeRevealRoad, AReturningPlayersLobbyRevealsTheWinnerThenTheGiftBoxAndGoesOn)
{
    // Yesterday's drawing (the run's clock is 15 March 2024, noon) has an announced winner.
    engine::json::Value contests = engine::json::Value::EmptyArray();
    engine::json::Value previous = Prizes::Contest("2024-03-14", "2024-03-14T21:00:00", "Old Prize", "100.00");
    previous.Set("winner", Prizes::Winner("Jane", "Doe", "2024-03-14T22:00:00"));
    contests.Push(previous);
    contests.Push(Prizes::Contest("2099-12-18", "2099-12-18T21:00:00", "Big Prize", "750.00"));
    engine::json::Value manifest = engine::json::Value::EmptyObject();
    manifest.Set("contest", contests);
    fake.DailyPrize().SetManifest(manifest);
    fake.DailyPrize().SetStatus(Prizes::StatusWithManifest());
    ReturningPlayer();

    StartApp();
    player->speedRoundModes.clear(); // the puzzle's road only
    ASSERT_TRUE(PlayUntilDone()) << Transcript();

    const std::size_t winner = LineOf("prize reveal: Jane Doe. won the Old Prize");
    const std::size_t gift = LineOf("prize reveal: gift box with the Big Prize");
    const std::size_t unwrapped = LineOf("prize reveal: unwrapped the gift box");
    const std::size_t claimed = LineOf("prize reveal: claimed the bonus entries");
    const std::size_t closed = LineOf("prize reveal: closed");
    const std::size_t tile = LineOf("lobby: tapped the level tile");
    ASSERT_LT(winner, lines.size()) << Transcript();
    EXPECT_LT(winner, gift) << Transcript();
    EXPECT_LT(gift, unwrapped) << Transcript();
    EXPECT_LT(unwrapped, claimed) << Transcript();
    EXPECT_LT(claimed, closed) << Transcript();
    // The lobby waited for the reveal, then the player's level went on as usual.
    EXPECT_LT(closed, tile) << Transcript();
    EXPECT_TRUE(Said("level game: every theme word found")) << Transcript();
    EXPECT_FALSE(Said("prize reveal: the ")) << Transcript(); // no drawing screen before a known winner

    // The bonus was claimed by the reveal's reward name, and the reveal is marked as seen.
    const auto names = fake.DailyPrize().RewardNames();
    EXPECT_NE(std::find(names.begin(), names.end(), Prizes::kRevealRewardName), names.end());
    EXPECT_FALSE(qor::Utils::QorDataManager::GetStoredData().prizeRevealSeen.empty());
}

} // namespace
} // namespace e2e
