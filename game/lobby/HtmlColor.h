#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace LobbyComponents
{

// Colours as HTML writes them, for the level data's splash gradient: "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA" (hex digits of either case) and HTML's colour names (any case); the engine's reader.
// Anything else is not a colour.
class HtmlColor final
{
public:
    HtmlColor() = delete;

    static std::optional<engine::Color> TryParse(std::string_view text)
    {
        return engine::Color::FromHtml(text);
    }
};

} // namespace LobbyComponents
