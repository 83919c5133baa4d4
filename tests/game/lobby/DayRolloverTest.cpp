#include "tests/game/lobby/LobbyFixture.h"

#include "engine/time/TimeSpan.h"

namespace gameboot::testing
{
namespace
{

using engine::DateTime;
using engine::TimeSpan;
using PersistentData::StoredPersistentData;

class DayRollover : public LobbyFixture
{
protected:
    static StoredPersistentData& Stored() { return Utils::DataManager::GetPersistentData(); }

    static void Store(const std::function<void(StoredPersistentData&)>& change)
    {
        StoredPersistentData& data = Stored();
        change(data);
        Utils::DataManager::SavePersistentData(data);
    }

    // The record as the file holds it (read again from disk).
    static StoredPersistentData FromFile()
    {
        Utils::DataManager::ResetStatics();
        return Utils::DataManager::GetPersistentData();
    }

    void SetUtc(int year, int month, int day, int hour, int minute, int second = 0)
    {
        scope.Clock().SetUtcNow(DateTime(year, month, day, hour, minute, second, DateTime::Kind::Utc));
    }
    void SetLocal(int year, int month, int day, int hour, int minute, int second = 0)
    {
        scope.Clock().SetLocalNow(DateTime(year, month, day, hour, minute, second));
    }

    void Focus()
    {
        engine::Runtime::Current().SetApplicationFocus(false);
        RunFrames(1);
        engine::Runtime::Current().SetApplicationFocus(true);
        RunFrames(2);
    }

    // The lobby was shown (only its show plays the intro sound on a day with speed rounds).
    static bool LobbyShown()
    {
        return Controller::AudioController::GetInstance()->SoundEffectSource("MenuIntro") != nullptr;
    }
};

TEST_F(DayRollover, CountersRollOverAtTheFirstStatusLoadOfALocalDay)
{
    Store([](StoredPersistentData& d) {
        d.adFreeHintsUsed = 2;
        d.adFreeShufflesUsed = 1;
    });
    StartLobby();

    // First ever load: a new day.
    ASSERT_TRUE(RunChain());
    StoredPersistentData saved = FromFile();
    EXPECT_EQ(saved.lastVisitDate, "2024/03/15");
    EXPECT_EQ(saved.adFreeHintsUsed, 0);
    EXPECT_EQ(saved.adFreeShufflesUsed, 0);
    EXPECT_EQ(saved.idfaProgress.visits, 1);
    EXPECT_EQ(saved.idfaProgress.idfaCheckStep, 1);

    // Later the same local day: nothing rolls over. The local day is not the UTC day: at UTC-7 this
    // is still the 15th although UTC has reached the 16th.
    scope.Clock().SetUtcOffset(TimeSpan::FromHours(-7));
    SetUtc(2024, 3, 16, 3, 0);
    Store([](StoredPersistentData& d) { d.adFreeHintsUsed = 1; });
    ASSERT_TRUE(RunChain());
    saved = FromFile();
    EXPECT_EQ(saved.lastVisitDate, "2024/03/15");
    EXPECT_EQ(saved.adFreeHintsUsed, 1);
    EXPECT_EQ(saved.idfaProgress.visits, 1);

    // The next local day.
    SetLocal(2024, 3, 16, 9, 0);
    ASSERT_TRUE(RunChain());
    saved = FromFile();
    EXPECT_EQ(saved.lastVisitDate, "2024/03/16");
    EXPECT_EQ(saved.adFreeHintsUsed, 0);
    EXPECT_EQ(saved.idfaProgress.visits, 2);
    EXPECT_EQ(saved.idfaProgress.idfaCheckStep, 2);
}

TEST_F(DayRollover, PrePromptScheduleStartsNewIterationsUntilTheLastRepeat)
{
    struct Case
    {
        int visits, loopCompletionVisit, iteration, variantsSeen;
        int expectVisits, expectIteration, expectStep;
    };
    // daysBeforeRepeat 5, repeats 2 (the defaults).
    const Case cases[] = {
        {8, 3, 1, 3, 1, 2, 1}, // 8 >= 3 + 5: a new iteration begins
        {7, 3, 1, 3, 8, 1, 2}, // not yet: one more visit
        {8, 3, 2, 3, 1, 3, 1}, // the second iteration is the last to move on to a third
        {8, 3, 3, 3, 8, 3, 2}, // beyond the repeats: the counts stay (the step rules still run)
        {2, 3, 1, 0, 3, 1, 2}, // second visit: step 2 (the step rule runs after the count)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.visits) + "/" + std::to_string(c.iteration));
        Store([&c](StoredPersistentData& d) {
            d.lastVisitDate = "2000/01/01";
            d.idfaProgress = {};
            d.idfaProgress.visits = c.visits;
            d.idfaProgress.loopCompletionVisit = c.loopCompletionVisit;
            d.idfaProgress.idfaIteration = c.iteration;
            d.idfaProgress.idfaVariantsSeen = c.variantsSeen;
            d.idfaProgress.idfaTriggeredThisVisit = true;
            d.idfaProgress.gamesPlayed = 4;
        });
        Controller::LobbyController::DailyVisitBookkeeping();
        const StoredPersistentData saved = FromFile();
        EXPECT_EQ(saved.idfaProgress.visits, c.expectVisits);
        EXPECT_EQ(saved.idfaProgress.idfaIteration, c.expectIteration);
        EXPECT_EQ(saved.idfaProgress.idfaCheckStep, c.expectStep);
        const bool moved = c.iteration <= 2;
        EXPECT_EQ(saved.idfaProgress.idfaTriggeredThisVisit, !moved);
        EXPECT_EQ(saved.idfaProgress.gamesPlayed, moved ? 0 : 4);
    }
}

TEST_F(DayRollover, TimerReinitialisesInTheLastSecondOfTheLocalDay)
{
    struct Case
    {
        const char* serverTime;
        bool shown;
    };
    for (const Case& c : {Case{"3/15/2024 11:59:59 PM", true}, Case{"3/15/2024 11:59:30 PM", false}})
    {
        SCOPED_TRACE(c.serverTime);
        engine::Runtime::Reset();
        ResetGame();
        Controller::Scenes::RegisterAll();
        qor::Controller::BeforeFirstScene();
        initialized = 0;
        fake.ClearRequests();
        scope.Clock().SetUtcOffset(TimeSpan::FromHours(2));
        SetLocal(2024, 3, 15, 23, 59, 58);
        fake.Game().SetServerTime(c.serverTime);
        StartLobby();
        ASSERT_TRUE(RunChain(false));
        EXPECT_TRUE(Controller::LobbyController::DailyTimerRunning());

        // A second before the end of the day: the timer only waits.
        RunFrames(80);
        EXPECT_EQ(ConfigRequests(), 1u);
        EXPECT_FALSE(LobbyShown());

        scope.Clock().Advance(TimeSpan::FromSeconds(1.5)); // 23:59:59.5 local
        ASSERT_TRUE(Until([this] { return ConfigRequests() >= 2 && initialized >= 2; }, 200));
        RunFrames(2);
        EXPECT_EQ(LobbyShown(), c.shown);
    }
}

TEST_F(DayRollover, FocusCheckComparesTheWholeDateAtUtcMinusFourHours)
{
    StartLobby(); // created at 2024-03-15 12:00 UTC: the 15th at UTC-4
    ASSERT_TRUE(RunChain());

    // Same day: nothing.
    SetUtc(2024, 3, 15, 23, 0);
    Focus();
    EXPECT_EQ(ConfigRequests(), 1u);

    // Just before 04:00 UTC on the 16th it is still the 15th at UTC-4, whatever the device's zone.
    scope.Clock().SetUtcOffset(TimeSpan::FromHours(9));
    SetUtc(2024, 3, 16, 3, 59);
    Focus();
    EXPECT_EQ(ConfigRequests(), 1u);

    // Past 04:00 UTC: a new day; the lobby reloads and shows.
    SetUtc(2024, 3, 16, 4, 1);
    Focus();
    ASSERT_TRUE(Until([this] { return initialized >= 2; }));
    EXPECT_EQ(ConfigRequests(), 2u);
    RunFrames(2);
    EXPECT_TRUE(LobbyShown());

    // The same day of the month a month later is another day.
    SetUtc(2024, 4, 16, 12, 0);
    Focus();
    EXPECT_TRUE(Until([this] { return ConfigRequests() == 3u; }));

    // Losing focus alone never reloads.
    SetUtc(2024, 5, 1, 12, 0);
    engine::Runtime::Current().SetApplicationFocus(false);
    RunFrames(5);
    EXPECT_EQ(ConfigRequests(), 3u);
}

} // namespace
} // namespace gameboot::testing
