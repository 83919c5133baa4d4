#pragma once

#include "framework/records/AppServicesAuth.h"
#include "framework/records/AppServicesUser.h"

#include <optional>
#include <string>

namespace qor::Responses
{

// Success answer of the login, registration, upgrade, name and add-password calls and of the ticket
// validation. The blocks the text does not carry stay absent; the error answer of the same calls is
// LoginErrorResponse.
struct LoginResponse
{
    // The refresh ticket of a sign-in; later calls send `ticket` as `auth_ticket`, and the local store
    // keeps both fields in the user file. Never logged.
    struct AppServicesRf
    {
        std::string ticket;
        std::string expires_at;

        template <class V> void Fields(V& v)
        {
            v("ticket", ticket);
            v("expires_at", expires_at);
        }
    };

    std::optional<Objects::AppServicesAuth> auth;
    std::optional<AppServicesRf> rf;
    std::optional<Objects::AppServicesUser> user;

    template <class V> void Fields(V& v)
    {
        v("auth", auth);
        v("rf", rf);
        v("user", user);
    }
};

} // namespace qor::Responses
