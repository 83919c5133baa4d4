#pragma once

#include <string>

namespace qor::Payloads
{

// Body of POST "/v2/feature": the comma-separated feature names ("uninav,balance").
struct GetFeaturePayload
{
    std::string features;

    template <class V> void Fields(V& v) { v("features", features); }
};

} // namespace qor::Payloads
