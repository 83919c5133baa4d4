/*
 * Checks how exchange records are read from JSON and, for some of them, written back. The tests
 * feed in short texts with keys missing, null or beyond 32 bits and look at what the record holds
 * afterwards. Optional parts are asserted before they are read, since an absent one has no value
 * to look into.
 */
#include "framework/records/GetLevelUpGameResponse.h"
#include "framework/records/GetPrizeCategoriesResponse.h"
#include "framework/records/GetPrizesResponse.h"
#include "framework/records/LevelUpRecords.h"
#include "framework/records/MysteryGiftResponse.h"
#include "framework/records/PrizeEntry.h"
#include "framework/records/TreasureChestResponse.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

namespace
{

using namespace qor::Responses;

// Locked is the default, so a null module and an absent lightbox both read as locked; only an
// explicit false opens one. In the second text the module opens while the lightbox, which it does
// not mention, stays locked.
TEST(ExchangeRecords, MysteryGiftStaysLockedUnlessTheTextUnlocksIt)
{
    MysteryGiftResponse bare;
    ASSERT_TRUE(engine::json::FromJson(R"({"code":7,"module":null})", bare).ok);
    EXPECT_EQ(bare.code, 7);
    EXPECT_TRUE(bare.module.isLocked);
    EXPECT_TRUE(bare.lightbox.isLocked);

    MysteryGiftResponse open;
    ASSERT_TRUE(
        engine::json::FromJson(R"({"module":{"isLocked":false,"messages":{"message1":"m"}}})", open).ok);
    EXPECT_FALSE(open.module.isLocked);
    ASSERT_TRUE(open.module.messages.has_value());
    EXPECT_EQ(open.module.messages->message1, "m");
    EXPECT_TRUE(open.lightbox.isLocked);
}

TEST(ExchangeRecords, AnEntryIsAnsweredByOneObject)
{
    PrizeEntryData entry;
    ASSERT_TRUE(
        engine::json::FromJson(
            R"({"giveaway_number":5000000000,"entries_awarded":2,"tokens":10,"tokens_debited":40})", entry)
            .ok);
    // Above 2147483647, the largest signed 32-bit number, so the field has to be 64 bits wide.
    EXPECT_EQ(entry.giveaway_number, 5000000000LL);
    EXPECT_EQ(entry.tokens_debited, 40);

    PrizeEntryData fromList;
    // The same kind of object wrapped in a list must be refused, not read from its first element.
    EXPECT_FALSE(engine::json::FromJson(R"([{"tokens":1}])", fromList).ok);

    EXPECT_EQ(engine::json::ToJson(qor::Payloads::PostEntriesPayload{"r1", 3}),
              R"({"rules_id":"r1","qty":3})");
}

TEST(ExchangeRecords, FeedsLevelUpAndChestReadTheirWireForm)
{
    GetPrizesResponse prizes;
    ASSERT_TRUE(
        engine::json::FromJson(
            R"({"data":[{"prize_name":"Car","tokens_per_entry":3000000000,"category_id":[1,2],"images":["a"]}]})",
            prizes)
            .ok);
    ASSERT_TRUE(prizes.data.has_value());
    const auto& car = (*prizes.data)[0];
    // Also beyond 32 bits, whereas the category ids below are 32-bit numbers.
    EXPECT_EQ(car.tokens_per_entry, 3000000000LL);
    EXPECT_EQ(car.category_id, (std::vector<std::int32_t>{1, 2}));
    // A list missing from the text stays without a value, which differs from an empty list.
    EXPECT_FALSE(car.images_featured.has_value());

    GetPrizeCategoriesResponse categories;
    ASSERT_TRUE(engine::json::FromJson(R"({"data":[{"id":4,"is_homePage":true}],"timestamp":1700000000000})",
                                       categories)
                    .ok);
    EXPECT_TRUE((*categories.data)[0].is_homePage);
    EXPECT_EQ(categories.timestamp, 1700000000000LL);

    GetLevelUpGameResponse game;
    ASSERT_TRUE(
        engine::json::FromJson(
            R"({"prize":{"today":{"cck":9,"qor_app_dailyprize__prize_name":"TV"}},"js":["x.js"]})", game)
            .ok);
    // Both levels are optional, so each is checked before the reads below go through them.
    ASSERT_TRUE(game.prize && game.prize->today);
    EXPECT_EQ(game.prize->today->qor_app_dailyprize__prize_name, "TV");
    EXPECT_FALSE(game.prize->tomorrow.has_value());

    LevelUpWinnerResponse winner;
    ASSERT_TRUE(
        engine::json::FromJson(R"({"is_winner":true,"win_date":"2024-01-01","wins":[{"value":50}]})", winner)
            .ok);
    EXPECT_TRUE(winner.is_winner);
    EXPECT_EQ((*winner.wins)[0].value, 50);
    EXPECT_EQ(winner.win_date, engine::DateTime()); // not part of the wire form

    TreasureChestResponse chest;
    ASSERT_TRUE(engine::json::FromJson(
                    R"({"status":"open","loot":[{"type":"tokens","value":"25","earned":true}]})", chest)
                    .ok);
    ASSERT_TRUE(chest.loot.has_value());
    // The value is text although it looks like a number. Writing it back must keep the quotes
    // around 25, as the next check shows.
    EXPECT_EQ((*chest.loot)[0].value, "25");
    EXPECT_EQ(engine::json::ToJson((*chest.loot)[0]), R"({"type":"tokens","value":"25","earned":true})");
}

} // namespace
