/*
 * Hands a visitor six texts and the list of Contest records under their keys. The times stay
 * unparsed texts, and the list may be absent, so a reader tests it before looping over it.
 */
#pragma once

#include "framework/records/Contest.h"

#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// The daily prize's prize feed.
struct GetFeaturedPrizesResponse
{
    std::string updated;
    std::string drawing_time;
    std::string display_time;
    std::string rules_url;
    std::string facts_url;
    std::string privacy_url;
    std::optional<std::vector<Contest>> contest;

    template <class V> void Fields(V& v)
    {
        v("updated", updated);
        v("drawing_time", drawing_time);
        v("display_time", display_time);
        v("rules_url", rules_url);
        v("facts_url", facts_url);
        v("privacy_url", privacy_url);
        v("contest", contest);
    }
};

} // namespace qor::Responses
