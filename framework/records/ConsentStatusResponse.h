/*
 * Maps an answer with one optional consent record to and from its wire keys through a visitor.
 */
#pragma once

#include <optional>
#include <string>

namespace qor::Responses
{

// Answer of the outside consent platform's consent-status call.
struct ConsentStatusResponse
{
    struct UserConsent
    {
        std::string ccpaUUID;
        // Both flags start false, and nothing here stops them from both being true.
        bool consentedAll = false;
        bool rejectedAll = false;
        std::string status;

        template <class V> void Fields(V& v)
        {
            v("ccpaUUID", ccpaUUID);
            v("consentedAll", consentedAll);
            v("rejectedAll", rejectedAll);
            v("status", status);
        }
    };

    std::optional<UserConsent> userConsent;

    template <class V> void Fields(V& v) { v("userConsent", userConsent); }
};

} // namespace qor::Responses
