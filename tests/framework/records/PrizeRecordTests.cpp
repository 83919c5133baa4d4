/*
 * Checks the prize records in both their forms, along with the payloads sent back. The same texts
 * are read into the first and the second version, so a difference in field names or number widths
 * between them would show up here. Written texts are compared exactly, which also fixes the order
 * of their keys.
 */
#include "framework/records/AppPrizeV2.h"
#include "framework/records/DailyPrizePayloads.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"
#include "framework/records/GetFeaturedPrizesResponse.h"
#include "framework/records/SubmitDailyPrizeResponse.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

namespace
{

using namespace qor::Responses;

TEST(PrizeRecords, TheTwoPrizeRewardsExchangeTextsDespiteTheirOrder)
{
    // The two records hold the same fields in a different order. Writing follows the record's own
    // order, while reading goes by key, so a text from either can be read by the other.
    PrizeReward v1{"doubler", 5, true};
    const std::string text = engine::json::ToJson(v1);
    EXPECT_EQ(text, R"({"name":"doubler","entries":5,"eligible":true})");

    GetAppPrizeStatusResponseV2::PrizeReward v2;
    ASSERT_TRUE(engine::json::FromJson(text, v2).ok);
    EXPECT_EQ(v2.name, "doubler");
    EXPECT_EQ(v2.entries, 5);
    EXPECT_TRUE(v2.eligible);
    EXPECT_EQ(engine::json::ToJson(v2), R"({"eligible":true,"entries":5,"name":"doubler"})");

    PrizeReward again;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(v2), again).ok);
    EXPECT_EQ(again.name, "doubler");
    EXPECT_EQ(again.entries, 5);
}

TEST(PrizeRecords, TimesBeyond32BitsKeepEveryDigit)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: it would come back one lower.
    // -4294967297 is -(2^32 + 1), which cut to 32 bits would become -1.
    const std::string text =
        R"({"time_to_drawing":9007199254740993,"time_to_contest_end":-4294967297,"rewards":[{"name":"a"}],"x":1})";
    GetDailyPrizeStatusResponse v1;
    ASSERT_TRUE(engine::json::FromJson(text, v1).ok);
    EXPECT_EQ(v1.time_to_drawing, 9007199254740993LL);
    EXPECT_EQ(v1.time_to_contest_end, -4294967297LL);
    ASSERT_TRUE(v1.rewards.has_value());
    EXPECT_EQ((*v1.rewards)[0].name, "a");

    GetAppPrizeStatusResponseV2 v2;
    ASSERT_TRUE(engine::json::FromJson(text, v2).ok);
    EXPECT_EQ(v2.time_to_drawing, 9007199254740993LL);
    // The digits must also survive writing, not just reading.
    EXPECT_NE(engine::json::ToJson(v2).find(R"("time_to_drawing":9007199254740993)"), std::string::npos);
}

TEST(PrizeRecords, NothingHasADefaultAndPayloadsWriteTheirKeys)
{
    GetDailyPrizeStatusResponse status;
    // An empty object is a valid answer: the list stays without a value and the number reads 0.
    ASSERT_TRUE(engine::json::FromJson("{}", status).ok);
    EXPECT_FALSE(status.rewards.has_value());
    EXPECT_EQ(status.total_entries, 0);

    GetFeaturedPrizesResponse feed;
    ASSERT_TRUE(
        engine::json::FromJson(
            R"({"contest":[{"date":"d","prize":{"prize_is_cash":true},"winner":{"total_winners":3}}]})", feed)
            .ok);
    ASSERT_TRUE(feed.contest.has_value());
    const auto& contest = (*feed.contest)[0];
    // Prize and winner are optional within each contest, so both are checked before use.
    ASSERT_TRUE(contest.prize && contest.winner);
    EXPECT_TRUE(contest.prize->prize_is_cash);
    EXPECT_EQ(contest.winner->total_winners, 3);

    EXPECT_EQ(engine::json::ToJson(qor::Payloads::RewardPayload{"doubler", true}),
              R"({"reward_name":"doubler","accept":true})");
    EXPECT_EQ(engine::json::ToJson(qor::Payloads::DailyRewardsPayload{4}), R"({"entries":4})");
}

} // namespace
