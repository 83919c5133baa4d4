/*
 * Turns colour text into an engine colour, or into nothing when the text is empty or unknown. Text
 * beginning with '#' goes to the engine's hex reader without that sign; other text is lowercased
 * and looked up in a fixed table of names.
 */
#include "game/lobby/HtmlColor.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

namespace LobbyComponents
{
namespace
{

struct Named
{
    const char* name;
    std::uint8_t r, g, b, a;
};

// The lookup lowercases the input but not these names, so an entry with a capital letter would
// never match.
constexpr std::array<Named, 23> kNames{{
    {"red", 255, 0, 0, 255},        {"cyan", 0, 255, 255, 255},     {"blue", 0, 0, 255, 255},
    {"darkblue", 0, 0, 160, 255},   {"lightblue", 173, 216, 230, 255}, {"purple", 128, 0, 128, 255},
    {"yellow", 255, 255, 0, 255},   {"lime", 0, 255, 0, 255},       {"fuchsia", 255, 0, 255, 255},
    {"white", 255, 255, 255, 255},  {"silver", 192, 192, 192, 255}, {"grey", 128, 128, 128, 255},
    {"gray", 128, 128, 128, 255},   {"black", 0, 0, 0, 255},        {"orange", 255, 165, 0, 255},
    {"brown", 165, 42, 42, 255},    {"maroon", 128, 0, 0, 255},     {"green", 0, 128, 0, 255},
    {"olive", 128, 128, 0, 255},    {"navy", 0, 0, 128, 255},       {"teal", 0, 128, 128, 255},
    {"aqua", 0, 255, 255, 255},     {"magenta", 255, 0, 255, 255},
}};

} // namespace

std::optional<engine::Color> HtmlColor::TryParse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#')
    {
        // tolower is undefined for most negative values, so each char passes through unsigned char
        // first; "Red" becomes "red" and matches.
        std::string lower;
        for (char c : text)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (const Named& named : kNames)
        {
            if (lower == named.name)
                return engine::Color::FromBytes(named.r, named.g, named.b, named.a);
        }
        return std::nullopt;
    }
    return engine::Color::FromHexDigits(text.substr(1));
}

} // namespace LobbyComponents
