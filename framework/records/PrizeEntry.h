#pragma once

#include <cstdint>
#include <string>

namespace qor::Payloads
{

// Body of POST "/v1/rewards/entry": buys `qty` entries of a prize with tokens.
struct PostEntriesPayload
{
    std::string rules_id;
    std::int32_t qty = 0;

    template <class V> void Fields(V& v)
    {
        v("rules_id", rules_id);
        v("qty", qty);
    }
};

} // namespace qor::Payloads

namespace qor::Responses
{

// The answer of POST "/v1/rewards/entry": one object, not a list.
struct PrizeEntryData
{
    std::int64_t giveaway_number = 0;
    std::int64_t entries_awarded = 0;
    std::int64_t tokens = 0;
    std::int64_t tokens_debited = 0;

    template <class V> void Fields(V& v)
    {
        v("giveaway_number", giveaway_number);
        v("entries_awarded", entries_awarded);
        v("tokens", tokens);
        v("tokens_debited", tokens_debited);
    }
};

} // namespace qor::Responses
