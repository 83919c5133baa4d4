/*
 * Pins down how promo records are numbered, what they hold when new, and how a promo-check answer
 * is read from JSON. The first two tests work on the record types alone. The third sends text
 * through FromJson and walks the filled response from its outer lists down to the nested members.
 * Optional members keep "absent" apart from "present with a zero or empty value".
 */
#include "framework/records/CheckQorPromoResponse.h"
#include "framework/records/LaunchActivity.h"
#include "framework/records/Transaction.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using qor::Objects::Transaction;

TEST(PromoRecords, TransactionTypeNumbersAreFixed)
{
    // The casts compare raw integers because a reordered enumerator would keep its name yet change
    // its number. Parsing by name would not notice that.
    EXPECT_EQ(static_cast<int>(Transaction::TransactionType::Tokens), 0);
    EXPECT_EQ(static_cast<int>(Transaction::TransactionType::Shuffles), 3);
    EXPECT_EQ(static_cast<int>(Transaction::TransactionType::RainbowPotion), 8);
    EXPECT_EQ(engine::EnumName(Transaction::TransactionType::GrapplingHook), "GrapplingHook");
    EXPECT_EQ(engine::EnumParse<Transaction::TransactionType>("Pickaxe"),
              Transaction::TransactionType::Pickaxe);
}

TEST(PromoRecords, ResultsStartEmptyAndShareTheirBase)
{
    // Held through the base pointer, so the dynamic_cast below succeeds only if Transaction
    // derives from a polymorphic Promo.
    std::shared_ptr<qor::Objects::Promo> promo = std::make_shared<Transaction>();
    EXPECT_FALSE(promo->Framework);
    auto* transaction = dynamic_cast<Transaction*>(promo.get());
    ASSERT_NE(transaction, nullptr);
    EXPECT_EQ(transaction->Amount, 0);

    qor::Objects::LaunchActivity activity;
    EXPECT_FALSE(activity.Framework);
    EXPECT_EQ(activity.AdCount, 0);
}

TEST(PromoRecords, CheckPromoAnswerParsesNestedTransactionsAndActivities)
{
    qor::Responses::CheckQorPromoResponse response;
    // The unmatched "extra" key must not fail the parse, and treasure_items_awarded is left out so
    // that it stays absent beside its filled sibling.
    ASSERT_TRUE(engine::json::FromJson(R"({
        "errorCode":0,
        "transactions":[{"transactionType":"hints","responseData":{"hints":0,"header_copy":"H"},
                         "responseDataJson":{"treasure_items":[{"type":"Dynamite","amount":2}]}}],
        "launchActivities":[{"type":"deeplink","launchActivityParams":{"location":"rush","ad_count":2}}],
        "promodata":{"mediaSource":"email"},
        "extra":"ignored"})",
                                       response)
                    .ok);
    ASSERT_TRUE(response.transactions.has_value());
    const auto& tx = (*response.transactions)[0];
    ASSERT_TRUE(tx.responseData.has_value());
    EXPECT_EQ(tx.responseData->hints, 0);
    EXPECT_EQ(tx.responseData->header_copy, "H");
    ASSERT_TRUE(tx.responseDataJson && tx.responseDataJson->treasure_items);
    EXPECT_EQ((*tx.responseDataJson->treasure_items)[0].amount, 2);
    EXPECT_FALSE(tx.responseDataJson->treasure_items_awarded.has_value());
    const auto& la = (*response.launchActivities)[0];
    ASSERT_TRUE(la.launchActivityParams.has_value());
    EXPECT_EQ(la.launchActivityParams->location, "rush");
    EXPECT_EQ(la.launchActivityParams->ad_count, 2);
    EXPECT_EQ(response.promodata->mediaSource, "email");

    // An empty object is a valid answer, and both lists then have no value at all rather than
    // being empty lists.
    qor::Responses::CheckQorPromoResponse empty;
    ASSERT_TRUE(engine::json::FromJson("{}", empty).ok);
    EXPECT_FALSE(empty.transactions.has_value());
    EXPECT_FALSE(empty.launchActivities.has_value());
}

} // namespace
