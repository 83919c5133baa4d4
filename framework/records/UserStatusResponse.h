#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qor::Responses
{

// Answer of GET "/v1/user/status": activity days and the identity tokens for ad targeting.
struct UserStatusResponse
{
    struct UnifiedId
    {
        std::string id;
        std::int32_t expires_in = 0;

        template <class V> void Fields(V& v)
        {
            v("id", id);
            v("expires_in", expires_in);
        }
    };

    // The account flow hands `td.id` and `lr.id` to the ad-mediation SDK; `ep` and `yc` are only
    // kept so that the record matches the wire form.
    struct UnifiedIds
    {
        std::optional<UnifiedId> lr;
        std::optional<UnifiedId> ep;
        std::optional<UnifiedId> yc;
        std::optional<UnifiedId> td;

        template <class V> void Fields(V& v)
        {
            v("lr", lr);
            v("ep", ep);
            v("yc", yc);
            v("td", td);
        }
    };

    std::int32_t days_since_first_activity = 0;
    std::int32_t days_since_last_activity = 0;
    std::optional<UnifiedIds> unified_ids;

    template <class V> void Fields(V& v)
    {
        v("days_since_first_activity", days_since_first_activity);
        v("days_since_last_activity", days_since_last_activity);
        v("unified_ids", unified_ids);
    }
};

} // namespace qor::Responses
