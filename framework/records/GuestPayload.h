#pragma once

#include <string>

namespace qor::Payloads
{

// Body of POST "/v1/user/guest" (sent with `device_type` "mobile"). The daily prize's submit call
// sends it unfilled, so that its body is the object {"device_type":""}.
struct GuestPayload
{
    std::string device_type;

    template <class V> void Fields(V& v) { v("device_type", device_type); }
};

} // namespace qor::Payloads
