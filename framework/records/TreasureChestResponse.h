#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
struct Sprite;
}

namespace qor::Responses
{

// Answer of GET "/v1/chest/status" and of PATCH "/v1/chest/open".
struct TreasureChestResponse
{
    struct Prize
    {
        std::string type;
        std::string value;
        bool earned = false;
        // Set by the client after parsing (the loot's icon); not part of the wire form.
        std::shared_ptr<engine::ui::Sprite> customIcon;

        template <class V> void Fields(V& v)
        {
            v("type", type);
            v("value", value);
            v("earned", earned);
        }
    };

    std::string status; // "closed", "open", ...
    std::string type;
    std::int32_t visit = 0;
    std::optional<std::vector<Prize>> loot;

    template <class V> void Fields(V& v)
    {
        v("status", status);
        v("type", type);
        v("visit", visit);
        v("loot", loot);
    }
};

} // namespace qor::Responses
