#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace LobbyComponents
{

// Colours as HTML writes them, for the level data's splash gradient: "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA" (hex digits of either case) and the basic colour names ("red", "cyan", "grey", ...,
// any case). Anything else is not a colour.
class HtmlColor final
{
public:
    HtmlColor() = delete;

    static std::optional<engine::Color> TryParse(std::string_view text);
};

} // namespace LobbyComponents
