#pragma once

#include <cstdint>
#include <string>

namespace qor::Responses
{

// Error body of the prize API v2 and of the ticket validation.
struct ErrorResponse
{
    std::int32_t code = 0;
    std::string title;
    std::string detail;

    template <class V> void Fields(V& v)
    {
        v("code", code);
        v("title", title);
        v("detail", detail);
    }
};

} // namespace qor::Responses
