#pragma once

#include <string>

namespace qor::Payloads
{

// Body of POST "/v1/auth/validateticket". Carries the refresh ticket: never log it.
struct ValidateAuthTicketPayload
{
    std::string auth_ticket;

    template <class V> void Fields(V& v) { v("auth_ticket", auth_ticket); }
};

} // namespace qor::Payloads
