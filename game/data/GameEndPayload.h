#pragma once

#include <cstdint>
#include <string>

namespace Payloads
{

// Body of both game-complete calls ("/vorbalina/v1/game/complete" for level puzzles,
// "/vorbalina/v2/game/complete" for speed rounds). A level leaves `words`, `entries` and `tokens` at
// 0; the e-mail fields stay empty when the run carries no campaign information.
struct GameEndPayload
{
    std::string code;
    std::int32_t score = 0;
    std::int32_t words = 0;
    std::int32_t entries = 0;
    std::int32_t tokens = 0;
    // The server pays rewards only through explicit claims: always false.
    bool autoclaim = false;
    std::string email_campaign_id;
    std::string email_message_id;
    std::string email_module_id;
    std::string email_package_id;
    std::string email_vendor_id;

    template <class V> void Fields(V& v)
    {
        v("code", code);
        v("score", score);
        v("words", words);
        v("entries", entries);
        v("tokens", tokens);
        v("autoclaim", autoclaim);
        v("email_campaign_id", email_campaign_id);
        v("email_message_id", email_message_id);
        v("email_module_id", email_module_id);
        v("email_package_id", email_package_id);
        v("email_vendor_id", email_vendor_id);
    }
};

} // namespace Payloads
