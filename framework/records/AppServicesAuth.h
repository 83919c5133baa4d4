#pragma once

#include <string>

namespace qor::Objects
{

// The auth block of the token, guest, sign-in and registration answers.
struct AppServicesAuth
{
    std::string type; // token type as sent; not used
    std::string token;
    std::string expires_at; // a date-time text as the server writes it

    template <class V> void Fields(V& v)
    {
        v("type", type);
        v("token", token);
        v("expires_at", expires_at);
    }
};

} // namespace qor::Objects
