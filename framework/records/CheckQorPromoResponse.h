/*
 * Models the promo answer as a tree of plain records: an error number, activities to launch,
 * transactions and a campaign block. Each record's Fields hands a visitor its wire keys with
 * references to the matching members, so one listing can serve a visitor that fills the record or
 * one that writes it out. Nested records bring their own Fields for the visitor to descend into.
 * Readers must test each optional on the way down, because the records do no checking themselves.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// Answer of the promo service (GET "/api/1.0/app/check-promo" and "/api/1.0/app/promo-details").
// Nothing has a default: records and lists the text leaves out stay absent.
struct CheckQorPromoResponse
{
    // One flat set of parameters whatever the activity type, so a member that was not sent stays
    // empty or zero instead of being marked as missing.
    struct LaunchActivityParams
    {
        std::string lobbyTileId;
        std::string location;
        std::string cid;
        std::string ccid;
        std::string cbid;
        std::string giveawayNumberId;
        std::string febid;
        std::string reward_id;
        std::int32_t ad_count = 0;
        std::string title_copy;
        std::string body_copy;
        std::string target_location;
        std::string brask_title;

        // Key spelling is mixed, such as lobbyTileId next to reward_id, so keep each key exactly
        // as it stands.
        template <class V> void Fields(V& v)
        {
            v("lobbyTileId", lobbyTileId);
            v("location", location);
            v("cid", cid);
            v("ccid", ccid);
            v("cbid", cbid);
            v("giveawayNumberId", giveawayNumberId);
            v("febid", febid);
            v("reward_id", reward_id);
            v("ad_count", ad_count);
            v("title_copy", title_copy);
            v("body_copy", body_copy);
            v("target_location", target_location);
            v("brask_title", brask_title);
        }
    };

    struct LaunchActivity
    {
        // "rewardsGiveawayNumber", "fixedEntryBonus", "fixedEntryBonusPlus", "deeplink", "focusView",
        // "braskEntryRewards", ...
        std::string type;
        // Can be absent even when type is set; test it before reading a parameter.
        std::optional<LaunchActivityParams> launchActivityParams;

        template <class V> void Fields(V& v)
        {
            v("type", type);
            v("launchActivityParams", launchActivityParams);
        }
    };

    // The counters start at zero, so a missing hints_awarded reads the same as an award of 0.
    struct TransactionResponseData
    {
        std::int32_t tokens = 0;
        std::int32_t hints = 0;
        std::int32_t hints_awarded = 0;
        std::int32_t shuffles = 0;
        std::int32_t shuffles_awarded = 0;
        std::string header_copy;
        std::string body_copy;
        std::string button_copy;

        template <class V> void Fields(V& v)
        {
            v("tokens", tokens);
            v("hints", hints);
            v("hints_awarded", hints_awarded);
            v("shuffles", shuffles);
            v("shuffles_awarded", shuffles_awarded);
            v("header_copy", header_copy);
            v("body_copy", body_copy);
            v("button_copy", button_copy);
        }
    };

    // An item grant of the sibling game; `type` is named like Transaction::TransactionType 4 to 8.
    struct TindelvaneItems
    {
        std::string type;
        std::int32_t amount = 0;

        template <class V> void Fields(V& v)
        {
            v("type", type);
            v("amount", amount);
        }
    };

    struct TransactionResponseDataJson
    {
        // Absent and empty differ here: no value means no list was stored, while an empty vector
        // is a list without items.
        std::optional<std::vector<TindelvaneItems>> treasure_items;
        std::optional<std::vector<TindelvaneItems>> treasure_items_awarded;

        template <class V> void Fields(V& v)
        {
            v("treasure_items", treasure_items);
            v("treasure_items_awarded", treasure_items_awarded);
        }
    };

    struct Transaction
    {
        std::string transactionType;
        // The two response blocks are independent optionals: nothing here makes them exclusive or
        // ensures that one is present.
        std::optional<TransactionResponseData> responseData;
        std::optional<TransactionResponseDataJson> responseDataJson;

        template <class V> void Fields(V& v)
        {
            v("transactionType", transactionType);
            v("responseData", responseData);
            v("responseDataJson", responseDataJson);
        }
    };

    struct PromoData
    {
        std::string mediaSource;
        std::string campaignCode;

        template <class V> void Fields(V& v)
        {
            v("mediaSource", mediaSource);
            v("campaignCode", campaignCode);
        }
    };

    // Zero is also the starting value, so it does not prove that the answer carried an errorCode.
    std::int32_t errorCode = 0;
    std::optional<std::vector<LaunchActivity>> launchActivities;
    std::optional<std::vector<Transaction>> transactions;
    std::optional<PromoData> promodata;

    template <class V> void Fields(V& v)
    {
        v("errorCode", errorCode);
        v("launchActivities", launchActivities);
        v("transactions", transactions);
        v("promodata", promodata);
    }
};

} // namespace qor::Responses
