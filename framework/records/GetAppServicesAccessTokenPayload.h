#pragma once

#include <string>

namespace qor::Payloads
{

// Body of POST "/v1/auth/token" while no user is known. Holds the client secret: never log it.
struct GetAppServicesAccessTokenPayload
{
    std::string client_id;
    std::string client_secret;
    std::string tracking_token;

    template <class V>
    void Fields(V& v)
    {
        v("client_id", client_id);
        v("client_secret", client_secret);
        v("tracking_token", tracking_token);
    }
};

// Body of POST "/v1/auth/token" for a known user. Holds the client secret: never log it.
struct GetAppServicesAccessTokenPayloadWithAuth
{
    std::string client_id;
    std::string client_secret;
    std::string gmt;
    std::string emh;
    std::string tracking_token;

    template <class V>
    void Fields(V& v)
    {
        v("client_id", client_id);
        v("client_secret", client_secret);
        v("gmt", gmt);
        v("emh", emh);
        v("tracking_token", tracking_token);
    }
};

} // namespace qor::Payloads
