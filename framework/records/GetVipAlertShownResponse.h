#pragma once

#include <cstdint>

namespace qor::Responses
{

// Answer of POST "/v1/vip/alert"; parsed, and nothing reads it.
struct GetVipAlertShownResponse
{
    std::int32_t alert = 0;

    template <class V> void Fields(V& v) { v("alert", alert); }
};

} // namespace qor::Responses
