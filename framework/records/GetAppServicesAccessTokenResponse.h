#pragma once

#include "framework/records/AppServicesAuth.h"
#include "framework/records/AppServicesUser.h"

#include <optional>

namespace qor::Responses
{

// Answer of POST "/v1/auth/token" and of POST "/v1/user/guest": the access token and the user.
// Carries the access token: never log it unmasked.
struct GetAppServicesAccessTokenResponse
{
    std::optional<Objects::AppServicesAuth> auth;
    std::optional<Objects::AppServicesUser> user;

    template <class V>
    void Fields(V& v)
    {
        v("auth", auth);
        v("user", user);
    }
};

} // namespace qor::Responses
