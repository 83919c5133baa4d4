#pragma once

#include <string>

namespace qor::Payloads
{

// Body of POST "/v1/vip/alert" (sent with `device_type` "Mobile").
struct GetVipAlertShownPayload
{
    std::string device_type;

    template <class V> void Fields(V& v) { v("device_type", device_type); }
};

} // namespace qor::Payloads
