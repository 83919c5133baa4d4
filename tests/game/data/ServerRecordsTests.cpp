/*
 * Checks the records exchanged with the game server: what JSON text parses into, what outgoing
 * bodies serialise to, and which verb and path an endpoint uses. FromJson fills a record supplied
 * by the caller and returns a result that tests true on success; members absent from the text keep
 * their defaults, and a member of the wrong kind fails the parse. ToJson writes members in a fixed
 * order, which is why bodies can be compared as whole strings. Apart from the host settings that
 * the endpoint test sets and resets, the tests share no state.
 */
#include "game/data/AddLootPayload.h"
#include "game/data/ConfigResponse.h"
#include "game/data/DailyChallengeData.h"
#include "game/data/GameEndPayload.h"
#include "game/data/GameEndResponse.h"
#include "game/data/GameEndpoints.h"
#include "game/data/GameRewardPayload.h"
#include "game/data/LevelDataResponse.h"
#include "game/data/LootResponses.h"
#include "game/data/UserStatusResponse.h"

#include "framework/core/AppServicesHosts.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using engine::json::FromJson;
using engine::json::ToJson;

// Unknown keys appear at three depths: server_build at the top, futureSwitch inside app_params and
// extra inside an array element. None of them may fail the parse, so a server can add settings
// without breaking a client that does not know them.
TEST(GameConfigResponse, MissingMembersKeepTheDefaultsAndUnknownKeysAreIgnored)
{
    Responses::ConfigResponse config;
    const auto parsed = FromJson(R"({"app_params":{"PointsPerLetter":12,"futureSwitch":true,
        "idfaParameters":{},"levelAdRanges":[{"rangeStart":1,"rangeEnd":5,"rewardedAds":[3],"extra":1}]},
        "firstgameplay_assets":[{"reward_key":"k1","reward_amount":50}],"server_build":"x"})",
                                 config);
    // The error text is streamed only when the parse fails, so a broken sample reports its reason.
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& p = config.app_params;
    EXPECT_EQ(p.PointsPerLetter, 12);
    // Only PointsPerLetter was in the text. The figures from here down are defaults of the record
    // itself, and some of them are deliberately not zero.
    EXPECT_EQ(p.DailyChallengeDefaultPieSliceCount, 16);
    EXPECT_EQ(p.DailyChallengeScoreMultiplier, 10);
    EXPECT_EQ(p.WordLengthForAnimation, 5);
    EXPECT_EQ(p.AdFreeHints, 2);
    EXPECT_EQ(p.AdFreeShuffles, 2);
    EXPECT_EQ(p.InactiveThreshold, 10);
    EXPECT_EQ(p.homeFtuxDelay, 2);
    EXPECT_EQ(p.shuffleCoachingLimit, 3);
    EXPECT_EQ(p.hintCoachingLimit, 3);
    EXPECT_EQ(p.loadSpeedRoundDuration, 5);
    EXPECT_EQ(p.maxHints, 0);
    EXPECT_EQ(p.upsellChestNumber, 0);
    EXPECT_FALSE(p.ShowLobbyBanner);
    // The pre-prompt schedule stays at its defaults when the configuration names none of its members.
    EXPECT_EQ(p.idfaParameters.days_before_repeat, 5);
    EXPECT_EQ(p.idfaParameters.first_visit_plays, 3);
    EXPECT_EQ(p.idfaParameters.popup_variants, (std::vector<std::string>{"1a", "2a", "3a"}));
    EXPECT_EQ(p.idfaParameters.repeats, 2);
    EXPECT_EQ(p.idfaParameters.second_visit_plays, 1);
    ASSERT_EQ(p.levelAdRanges.size(), 1u);
    EXPECT_EQ(p.levelAdRanges[0].rewardedAds, std::vector<int>{3});
    ASSERT_EQ(config.firstgameplay_assets.size(), 1u);
    EXPECT_EQ(config.firstgameplay_assets[0].reward_amount, 50);
    // A list missing from the text is left empty and is not an error.
    EXPECT_TRUE(config.ad_configuration.empty());
}

// A group qualifies when its title matches in any letter case and its RewardedAd is not null, and
// the last such group wins. In the longest case the payouts are 2, then 6, then a null block that
// is skipped, so the answer is 6 and not empty.
TEST(GameConfigResponse, RewardedAdPayoutComesFromTheLastQualifyingGroup)
{
    const struct
    {
        const char* adConfiguration;
        // Empty means that no group qualified. That differs from 0, which is the payout of a
        // matching group whose block was left at its defaults.
        std::optional<int> payout;
    } cases[] = {
        {R"([{"title":"VORBALINA_ADS_MAX","RewardedAd":{"NonTokenReward":4}}])", 4},
        {R"([{"title":"vorbalina_ads_max","RewardedAd":null}])", std::nullopt},
        {R"([{"title":"vorbalina_ads_max"}])", 0}, // the constructor's empty block counts
        {R"([{"title":"other","RewardedAd":{"NonTokenReward":9}}])", std::nullopt},
        {R"([{"title":"Vorbalina_Ads_Max","RewardedAd":{"NonTokenReward":2}},
             {"title":"vorbalina_ads_max","RewardedAd":{"NonTokenReward":6}},
             {"title":"vorbalina_ads_max","RewardedAd":null}])",
         6},
        {"[]", std::nullopt},
    };
    for (const auto& c : cases)
    {
        // A fresh record for each case keeps groups from an earlier case out of the result.
        Responses::ConfigResponse config;
        // The group list is wrapped in a complete configuration, so it is parsed by the same route
        // as a real one.
        const std::string text = std::string(R"({"ad_configuration":)") + c.adConfiguration + "}";
        ASSERT_TRUE(FromJson(text, config)) << c.adConfiguration;
        EXPECT_EQ(config.RewardedAdPayout(), c.payout) << c.adConfiguration;
    }
}

// Members that were never set are still written, as 0, false or an empty string, instead of being
// left out of the body.
TEST(GamePayloads, LevelGameEndBodyCarriesZerosAndNoAutoclaim)
{
    Payloads::GameEndPayload body;
    body.code = "L12-3";
    body.score = 140;
    // Comparing the whole string fixes the names and the order of the members, so renaming or
    // moving one in the record breaks this check.
    EXPECT_EQ(ToJson(body),
              R"({"code":"L12-3","score":140,"words":0,"entries":0,"tokens":0,"autoclaim":false,)"
              R"("email_campaign_id":"","email_message_id":"","email_module_id":"",)"
              R"("email_package_id":"","email_vendor_id":""})");
    EXPECT_EQ(ToJson(Payloads::GameRewardPayload{"tok"}), R"({"reward":"tok"})");
    EXPECT_EQ(ToJson(Payloads::AddLootPayload{7, 2}), R"({"hints":7,"shuffles":2})");
}

// The loot block holds an extra gems key, and a nested unknown object stands before endless. The
// parser has to skip that object completely, or the rounds after it would be lost.
TEST(GameUserStatus, ParsesNestedRoundsLootAndLongTimes)
{
    Responses::UserStatusResponse status;
    const auto parsed =
        FromJson(R"({"server_time":"2024-03-05T10:00:00Z","level_code":"abc","level":7,"game":3,
        "next_level":8,"first_gameplay":true,"loot":{"hints":4,"shuffles":1,"gems":3},
        "time_to_play_again":5000000000,"unknown":{"deep":[1,2]},
        "endless":[{"name":"Rush","start_time":1709632800,"end_time":4102444800,"mode":"rush","code":"r1",
                    "played":true,"url":"https://x/r1.json"}]})",
                 status);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(status.level_code, "abc");
    EXPECT_EQ(status.level, 7);
    EXPECT_EQ(status.game, 3);
    EXPECT_EQ(status.next_level, 8);
    EXPECT_TRUE(status.first_gameplay);
    EXPECT_EQ(status.loot.hints, 4);
    EXPECT_EQ(status.loot.shuffles, 1);
    // Five billion does not fit in 32 bits, so a narrower member would fail here; the round's end
    // time is likewise above the signed 32-bit limit of 2147483647.
    EXPECT_EQ(status.time_to_play_again, 5000000000LL);
    ASSERT_EQ(status.endless.size(), 1u);
    EXPECT_EQ(status.endless[0].end_time, 4102444800LL);
    EXPECT_EQ(status.endless[0].mode, "rush");
    EXPECT_TRUE(status.endless[0].played);
    // Absent from the round in the text, so it stays false.
    EXPECT_FALSE(status.endless[0].bonus_earned);
    EXPECT_EQ(status.challenge_code, "");
}

// Text where a number belongs fails the whole parse. The level keeps the 2 set beforehand, and
// game stays 0 although its own value was valid, so a caller still holds its old record after a
// failure.
TEST(GameUserStatus, AMemberOfTheWrongKindFailsWithoutTouchingTheRecord)
{
    Responses::UserStatusResponse status;
    status.level = 2;
    const auto parsed = FromJson(R"({"level":"seven","game":3})", status);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(status.level, 2);
    EXPECT_EQ(status.game, 0);
}

TEST(GameLevelData, ParsesPuzzlesAndArt)
{
    Responses::LevelDataResponse level;
    ASSERT_TRUE(FromJson(R"({"level":4,"content":[{"game":1,"content":{"letters":["C","A","T"],
        "theme_words":[{"word":"CAT","row":0,"pos":1}],"bonus_words":["ACT"]}}],
        "assets":{"background":"https://a/b.png"},"colors":{"splash_gradient_top":"#FF0000"},
        "music_assets":{"background":"https://a/m.mp3"}})",
                         level));
    ASSERT_EQ(level.content.size(), 1u);
    // at() throws on an empty list, so a word that was not parsed fails the test instead of
    // reading out of bounds.
    const auto& word = level.content[0].content.theme_words.at(0);
    EXPECT_EQ(word.word, "CAT");
    EXPECT_EQ(word.pos, 1);
    EXPECT_EQ(level.content[0].content.bonus_words, std::vector<std::string>{"ACT"});
    EXPECT_EQ(level.assets.background, "https://a/b.png");
    EXPECT_EQ(level.colors.splash_gradient_top, "#FF0000");
    EXPECT_EQ(level.music_assets.background, "https://a/m.mp3");
    // The constructor takes the word, then row, then position. The different numbers 2 and 3 would
    // expose a swap.
    const Objects::GridWordData made("DOG", 2, 3);
    EXPECT_EQ(ToJson(made), R"({"word":"DOG","row":2,"pos":3})");
}

// Two rounds with the same code are equal even though one lasts 60 and the other 90 and only one
// has a mode and art. Changing the code alone makes them differ.
TEST(GameSpeedRoundData, EqualityIsByCodeOnly)
{
    Objects::DailyChallengeData a;
    a.code = "day-1";
    a.time = 60;
    Objects::DailyChallengeData b;
    ASSERT_TRUE(FromJson(R"({"code":"day-1","time":90,"mode":"crossword","assets":{"background":"u"}})", b));
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(a == b);
    b.code = "day-2";
    EXPECT_FALSE(a.Equals(&b));
    // Both pointer forms, raw and shared, must accept null and answer false.
    EXPECT_FALSE(a.Equals(static_cast<const Objects::DailyChallengeData*>(nullptr)));
    EXPECT_FALSE(a.Equals(std::shared_ptr<Objects::DailyChallengeData>()));
    // The downloaded texture is memory only.
    EXPECT_EQ(ToJson(a).find("backgroundImage"), std::string::npos);
}

// Three inputs must stay distinct: a missing prize_box leaves the default box of zeros, an object
// fills it, and null removes it. The same answer is parsed into each time, so the null has a
// filled box to remove.
TEST(GameEndAnswer, PrizeBoxIsPresentUnlessTheServerSendsNull)
{
    Responses::GameEndResponse answer;
    ASSERT_TRUE(FromJson(
        R"({"tokens":120,"popup_frequency":3,"games_played":2,"endless":[{"code":"r"}],"x":0})", answer));
    ASSERT_TRUE(answer.prize_box.has_value());
    EXPECT_EQ(answer.prize_box->hints, 0);
    EXPECT_EQ(answer.tokens, 120);
    EXPECT_EQ(answer.endless.at(0).code, "r");

    ASSERT_TRUE(FromJson(R"({"prize_box":{"hints":1,"tokens":30}})", answer));
    EXPECT_EQ(answer.prize_box->tokens, 30);
    ASSERT_TRUE(FromJson(R"({"prize_box":null})", answer));
    EXPECT_FALSE(answer.prize_box.has_value());

    // The plain hints key, 1, must not end up in hints_awarded, which has to stay 9.
    Responses::AddLootResponse loot;
    ASSERT_TRUE(FromJson(R"({"hints_awarded":9,"shuffles_awarded":4,"hints":1})", loot));
    EXPECT_EQ(loot.hints_awarded, 9);
    EXPECT_EQ(loot.shuffles_awarded, 4);
}

// The path alone does not identify a request: reading and adding loot share one path and differ
// only in the verb, and the two completion calls differ only in v1 and v2.
TEST(GameEndpoints, PathsVerbsAndTemplates)
{
    using E = Utils::GameEndpoints;
    const struct
    {
        E::Endpoint endpoint;
        const char* verb;
        const char* path;
    } cases[] = {
        {E::UserStatus, "GET", "/vorbalina/v2/user/status"},
        {E::LevelGameComplete, "POST", "/vorbalina/v1/game/complete"},
        {E::SpeedRoundComplete, "POST", "/vorbalina/v2/game/complete"},
        {E::GameReward, "PUT", "/v1/game/reward"},
        {E::GetLoot, "GET", "/vorbalina/v1/loot"},
        {E::AddLoot, "POST", "/vorbalina/v1/loot"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.endpoint.verb, c.verb);
        EXPECT_EQ(c.endpoint.path, c.path);
    }

    // Different labels for services and assets show which host each template is built on.
    qor::Utils::AppServicesHosts hosts;
    hosts.productionDomain = "example.test";
    hosts.appServicesLabel = "api";
    hosts.assetsLabel = "cdn";
    qor::Utils::AppServicesHosts::Set(hosts);
    // The {0} placeholder stays in the template for the domain to be filled in later, so
    // example.test does not appear in either result.
    EXPECT_EQ(E::ConfigUrlTemplate(), "https://cdn.{0}/vorbalina/config/app.json");
    EXPECT_EQ(E::AppServicesUrlTemplate(E::UserStatus), "https://api.{0}/vorbalina/v2/user/status");
    // The hosts are static, so they are put back to keep these labels out of later tests.
    qor::Utils::AppServicesHosts::ResetStatics();
}

} // namespace
