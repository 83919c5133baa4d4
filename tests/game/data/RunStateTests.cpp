/*
 * Checks the game state that outlives a single round: level tuning, the current level, end-of-game
 * figures, promo data, user balances and the pre-prompt schedule. All of it sits in static
 * members, so the fixture resets them before a test writes values, directly or through CopyFrom,
 * and reads them back. The longest path runs from a server answer into GameEndInfo, on into
 * Objects::GameEndData, and ends with ClearData, which drops only part of what was copied.
 * Balances also travel outward, and a recording analytics object captures what was sent and what
 * was stored at that instant.
 */
#include "game/data/DailyChallengeInfo.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelInfo.h"
#include "game/data/PromoInfo.h"
#include "game/data/UserGameInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/IProductAnalytics.h"
#include "engine/sdk/LocalCustomerEngagement.h"
#include "engine/sdk/Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace PersistentData;

// The state under test is shared by the whole process, so a value written by one test would be
// visible to the next one without this fixture.
class RunState : public ::testing::Test
{
protected:
    // Resetting up front, rather than relying on the previous test's cleanup, lets a test run
    // alone or in any order and still start from the defaults.
    void SetUp() override
    {
        engine::Runtime::Reset();
        LevelInfo::ResetStatics();
        GameEndInfo::ResetStatics();
        Objects::GameEndData::ResetStatics();
        DailyChallengeInfo::ResetStatics();
        PromoInfo::ResetStatics();
        UserGameInfo::ResetStatics();
        IdfaParameters::ResetStatics();
        engine::sdk::Services::Reset();
    }
    // A failed ASSERT returns from the test body at once and skips its closing lines, so balances
    // and registered services are reset here as well.
    void TearDown() override
    {
        UserGameInfo::ResetStatics();
        engine::sdk::Services::Reset();
    }
};

// These values apply while no configuration has been copied in, and they are not the same as the
// defaults of a parsed configuration. WordLengthForAnimation is 0 here but 5 in a fresh
// ConfigResponse, and HintCoachingLimit is 0 here but 3 there.
TEST_F(RunState, LevelTuningBeforeAnyConfiguration)
{
    EXPECT_EQ(LevelInfo::PointsPerLetter, 10);
    EXPECT_EQ(LevelInfo::HintsAndShufflesFromAds, 3);
    EXPECT_EQ(LevelInfo::WordLengthForAnimation, 0);
    EXPECT_EQ(LevelInfo::AdFreeHints, 2);
    EXPECT_EQ(LevelInfo::AdFreeShuffles, 2);
    EXPECT_EQ(LevelInfo::HintCoachingLimit, 0);
    EXPECT_FLOAT_EQ(LevelInfo::SplashGradientTop.a, 1.0f);
    EXPECT_FLOAT_EQ(LevelInfo::SplashGradientBottom.r, 0.0f);
    EXPECT_EQ(IdfaParameters::firstVisitPlays, 3);
    EXPECT_EQ(IdfaParameters::popupVariants, (std::vector<std::string>{"1a", "2a", "3a"}));
}

// ClearData forgets which level is being played, so CurrentLevel goes from 5 to 0, while NextLevel
// stays 6 and PointsPerLetter stays 25. Tuning therefore does not have to be applied again after a
// level is cleared.
TEST_F(RunState, LevelClearDataForgetsTheLevelButKeepsTheTuning)
{
    LevelInfo::CurrentLevelCode = "L5";
    LevelInfo::CurrentLevel = 5;
    LevelInfo::CurrentUserPuzzle = 4;
    LevelInfo::NextLevel = 6;
    // Gives Puzzles an entry, so that the empty() check below proves a removal and not just an
    // untouched container.
    LevelInfo::Puzzles[1] = Objects::PuzzleData{};
    LevelInfo::PointsPerLetter = 25;
    LevelInfo::ClearData();
    EXPECT_TRUE(LevelInfo::CurrentLevelCode.empty());
    EXPECT_EQ(LevelInfo::CurrentLevel, 0);
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 0);
    EXPECT_TRUE(LevelInfo::Puzzles.empty());
    EXPECT_EQ(LevelInfo::NextLevel, 6);
    EXPECT_EQ(LevelInfo::PointsPerLetter, 25);
}

// Outside the prize box, every number in this answer is different and non-zero. A copy into the
// wrong member, or a member that ClearData forgot, therefore shows up as a wrong value.
Responses::GameEndResponse SampleAnswer()
{
    Responses::GameEndResponse answer;
    answer.tokens = 500;
    // The balances add up: 450 before the game plus 50 awarded gives the 500 in tokens. Earned is
    // 60, more than awarded, so the two cannot be mistaken for each other.
    answer.previous_balance = 450;
    answer.tokens_awarded = 50;
    answer.tokens_earned = 60;
    answer.max_tokens = true;
    answer.entries_awarded = 7;
    answer.first_gameplay_token = "fg";
    answer.video_reward_token = "video";
    answer.prize_box_token = "box";
    answer.prize_box_status = 2;
    answer.prize_box_total = 5;
    // The values are matched by position, so they depend on the order of the members; the last
    // one, 4, is read back below as entries.
    answer.prize_box = Responses::PrizeBoxData{1, 2, 3, 4};
    answer.bonus_tokens_awarded = 8;
    answer.bonus_tokens_earned = 9;
    answer.word_bonus_tokens_earned = 10;
    answer.word_bonus_tokens_awarded = 11;
    answer.goal_words_found = true;
    answer.popup_frequency = 3;
    answer.games_played = 12;
    return answer;
}

// Follows one answer through three steps whose order matters: copy it into GameEndInfo, derive
// GameEndData from that, then clear. Clearing first would leave the second step only zeros to
// read.
TEST_F(RunState, GameEndCopyThenClearKeepsWhatLaterScreensRead)
{
    GameEndInfo::GamesPlayed = 1;
    GameEndInfo::CopyFrom(SampleAnswer(), /*copyGamesPlayed=*/false);
    EXPECT_EQ(GameEndInfo::GamesPlayed, 1); // levels do not copy it
    // The two balances come from different members: TrueTokenBalance takes tokens, 500, and
    // TokensBalance takes previous_balance, 450.
    EXPECT_EQ(GameEndInfo::TrueTokenBalance, 500);
    EXPECT_EQ(GameEndInfo::TokensBalance, 450);
    EXPECT_EQ(GameEndInfo::WordBonusTokensAwarded, 11);
    EXPECT_EQ(GameEndInfo::ZentoriaDeclineTimeout, 3);
    // Stops the test here if the optional is empty, because dereferencing it on the next line
    // would be undefined behaviour.
    ASSERT_TRUE(GameEndInfo::PrizeBoxData.has_value());
    EXPECT_EQ(GameEndInfo::PrizeBoxData->entries, 4);

    // Takes no argument and reads the GameEndInfo statics, so it sees whatever the last CopyFrom
    // left there.
    Objects::GameEndData::SetFromGameEndInfo();
    EXPECT_EQ(Objects::GameEndData::TokenBalance, 450);
    EXPECT_EQ(Objects::GameEndData::TokensEarned, 60);
    EXPECT_EQ(Objects::GameEndData::TokensAwarded, 50);
    // The earned plays are not the raw status: with status 2 and total 5 the expected value is 3,
    // which matches total minus status.
    EXPECT_EQ(Objects::GameEndData::ChestPlaysEarned, 3);
    EXPECT_EQ(Objects::GameEndData::ChestPlaysNeeded, 5);

    // These members are set by hand to give ClearData more to decide on: type and score are wiped,
    // while the word total, the offer flag and the rules survive.
    GameEndInfo::Type = GameEndInfo::GameType::Level;
    GameEndInfo::Score = 99;
    GameEndInfo::TotalWords = 20;
    GameEndInfo::OfferZentoria = true;
    GameEndInfo::ZentoriaRules = "rules";
    GameEndInfo::ClearData();

    EXPECT_EQ(GameEndInfo::Type, GameEndInfo::GameType::None);
    EXPECT_EQ(GameEndInfo::Score, 0);
    EXPECT_EQ(GameEndInfo::TokensBalance, 0);
    EXPECT_EQ(GameEndInfo::TokensAwarded, 0);
    EXPECT_EQ(GameEndInfo::TokensEarned, 0);
    EXPECT_EQ(GameEndInfo::PrizeBoxStatus, 0);
    EXPECT_EQ(GameEndInfo::PrizeBoxTotal, 0);
    EXPECT_EQ(GameEndInfo::BonusTokensAwarded, 0);
    EXPECT_EQ(GameEndInfo::BonusTokensEarned, 0);
    EXPECT_EQ(GameEndInfo::WordBonusTokensAwarded, 0);
    EXPECT_EQ(GameEndInfo::WordBonusTokensEarned, 0);
    EXPECT_FALSE(GameEndInfo::MaxTokens);
    EXPECT_FALSE(GameEndInfo::WordBonusEarned);
    EXPECT_TRUE(GameEndInfo::FirstGameplayToken.empty());
    EXPECT_TRUE(GameEndInfo::VideoRewardToken.empty());
    EXPECT_FALSE(GameEndInfo::PrizeBoxData.has_value());

    // From here on come the survivors. PrizeBoxToken is kept although the other two tokens are
    // emptied, TrueTokenBalance stays 500 although TokensBalance drops to 0, and GamesPlayed is
    // still the 1 set at the top.
    EXPECT_EQ(GameEndInfo::EntriesAwarded, 7);
    EXPECT_EQ(GameEndInfo::PrizeBoxToken, "box");
    EXPECT_EQ(GameEndInfo::TrueTokenBalance, 500);
    EXPECT_EQ(GameEndInfo::TotalWords, 20);
    EXPECT_EQ(GameEndInfo::ZentoriaDeclineTimeout, 3);
    EXPECT_TRUE(GameEndInfo::OfferZentoria);
    EXPECT_EQ(GameEndInfo::ZentoriaRules, "rules");
    EXPECT_EQ(GameEndInfo::GamesPlayed, 1);
}

// Covers the other value of the flag, where 12 is copied, and checks that an empty prize box stays
// empty instead of turning into a box full of zeros.
TEST_F(RunState, SpeedRoundCopiesGamesPlayedAndANullPrizeBox)
{
    auto answer = SampleAnswer();
    answer.prize_box.reset();
    GameEndInfo::CopyFrom(answer, /*copyGamesPlayed=*/true);
    EXPECT_EQ(GameEndInfo::GamesPlayed, 12);
    EXPECT_FALSE(GameEndInfo::PrizeBoxData.has_value());
}

// Records the people updates that reach the product-analytics SDK, with the hint balance that was
// stored at that moment.
class RecordingProductAnalytics final : public engine::sdk::IProductAnalytics
{
public:
    // Both vectors grow by one in the same PeopleSet call, so an index refers to the same update
    // in each.
    std::vector<UserGameInfo::Properties> updates;
    std::vector<int> hintsSeenDuringUpdate;

    bool IsInitialized() const override { return true; }
    void Track(std::string, engine::sdk::Properties) override {}
    void RegisterSuperProperties(engine::sdk::Properties) override {}
    void UnregisterSuperProperty(std::string) override {}
    // Runs while the balance setter is still executing. Reading the hints back at that point
    // reveals whether the setter stores before it sends or after.
    void PeopleSet(engine::sdk::Properties properties) override
    {
        updates.push_back(std::move(properties));
        hintsSeenDuringUpdate.push_back(UserGameInfo::GetHints());
    }
    void PeopleSetOnce(engine::sdk::Properties) override {}
    void PeopleIncrement(engine::sdk::Properties) override {}
    void PeopleUnset(std::string) override {}
    void Identify(std::string) override {}
    std::string DistinctId() const override { return "recording"; }
    void Reset() override {}
    void Flush() override {}
    void OptOutTracking() override {}
    void OptInTracking() override {}
    bool HasOptedOutTracking() const override { return false; }
};

// The setters differ in order. SetHintsAndShuffles stores both balances and then sends one update
// with two properties, whereas SetHints sends first, so the recorder still reads 4 while 9 is on
// its way.
TEST_F(RunState, BalancesGoOutAsUserProperties)
{
    // The facade's user update goes out at once, started or not: no tracker start here.
    RecordingProductAnalytics sdk;
    engine::sdk::Services::SetProductAnalytics(&sdk);
    const auto& updates = sdk.updates;
    const auto& hintsSeenDuringUpdate = sdk.hintsSeenDuringUpdate;

    UserGameInfo::SetHintsAndShuffles(Objects::UserData{4, 1});
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].size(), 2u);
    EXPECT_EQ(updates[0][0].key, "UCurrentHints");
    // std::get throws if the value holds another type, so this also pins balances to 64-bit
    // integers.
    EXPECT_EQ(std::get<std::int64_t>(updates[0][0].value), 4);
    EXPECT_EQ(updates[0][1].key, "UCurrentShuffles");
    EXPECT_EQ(std::get<std::int64_t>(updates[0][1].value), 1);
    EXPECT_EQ(hintsSeenDuringUpdate[0], 4); // stored before sending

    EXPECT_EQ(UserGameInfo::SetHints(9), 9);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].size(), 1u);
    EXPECT_EQ(updates[1][0].key, "UCurrentHints");
    EXPECT_EQ(hintsSeenDuringUpdate[1], 4); // sent before storing
    EXPECT_EQ(UserGameInfo::GetHints(), 9);

    EXPECT_EQ(UserGameInfo::SetShuffles(0), 0);
    EXPECT_EQ(updates.back()[0].key, "UCurrentShuffles");
    EXPECT_EQ(UserGameInfo::GetShuffles(), 0);

    // The engagement SDK gets the same balances as user attributes.
    const auto& attributes = engine::sdk::LocalCustomerEngagement::Instance().Attributes();
    ASSERT_NE(engine::sdk::FindValue(attributes, "UCurrentShuffles"), nullptr);
    // The latest balance counts: 9 from SetHints, not the 4 set at the start.
    EXPECT_EQ(engine::sdk::ValueText(*engine::sdk::FindValue(attributes, "UCurrentHints")), "9");
    // The recorder is a local passed by address, so it is unregistered while it still exists.
    engine::sdk::Services::SetProductAnalytics(nullptr);
}

// ClearData empties both members but logs only its own name. Three calls must give exactly three
// lines, so an implementation that went through the two narrower clears and their logging would
// fail here.
TEST_F(RunState, PromoClearsLogTheirNames)
{
    engine::LogCapture log;
    PromoInfo::DeeplinkLocation = "rush";
    PromoInfo::Transactions.push_back({});
    PromoInfo::ClearDeepLinkData();
    EXPECT_TRUE(PromoInfo::DeeplinkLocation.empty());
    EXPECT_EQ(PromoInfo::Transactions.size(), 1u);
    PromoInfo::ClearTransactionsData();
    EXPECT_TRUE(PromoInfo::Transactions.empty());
    PromoInfo::DeeplinkLocation = "levelgame";
    PromoInfo::Transactions.push_back({});
    PromoInfo::ClearData();
    EXPECT_TRUE(PromoInfo::DeeplinkLocation.empty());
    EXPECT_TRUE(PromoInfo::Transactions.empty());
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Promo ClearDeepLinkData");
    EXPECT_EQ(log.Lines()[1].text, "Promo ClearTransactionsData");
    EXPECT_EQ(log.Lines()[2].text, "Promo ClearData");
}

// The list of variants is replaced as a whole, not extended: three defaults become the single
// entry "4b".
TEST_F(RunState, ConfigurationReplacesThePrePromptSchedule)
{
    Responses::IdfaParameters sent;
    sent.first_visit_plays = 6;
    sent.popup_variants = {"4b"};
    IdfaParameters::CopyFrom(sent);
    EXPECT_EQ(IdfaParameters::firstVisitPlays, 6);
    EXPECT_EQ(IdfaParameters::popupVariants, std::vector<std::string>{"4b"});
    // Not set on the incoming record, whose own default is also 5, so the copy leaves this figure
    // as it was.
    EXPECT_EQ(IdfaParameters::daysBeforeRepeat, 5);
}

} // namespace
