#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// One prize category of the token exchange.
struct Category
{
    std::int32_t id = 0;
    bool is_homePage = false;
    std::string name;
    std::int32_t order = 0;
    std::string slug;
    std::string layout_type;
    std::string uri;

    template <class V> void Fields(V& v)
    {
        v("id", id);
        v("is_homePage", is_homePage);
        v("name", name);
        v("order", order);
        v("slug", slug);
        v("layout_type", layout_type);
        v("uri", uri);
    }
};

// Answer of the category feed (`rewards_categories_feed_url` of the remote configuration).
struct GetPrizeCategoriesResponse
{
    std::optional<std::vector<Category>> data;
    std::int64_t timestamp = 0;

    template <class V> void Fields(V& v)
    {
        v("data", data);
        v("timestamp", timestamp);
    }
};

} // namespace qor::Responses
