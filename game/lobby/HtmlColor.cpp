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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Named
{
    const char* name;
    std::uint8_t r, g, b, a;
};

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
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    std::array<int, 4> channels{0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (shortForm)
        {
            const int d = HexDigit(digits[i]);
            if (d < 0)
                return std::nullopt;
            channels[i] = d * 17;
        }
        else
        {
            const int hi = HexDigit(digits[2 * i]);
            const int lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            channels[i] = hi * 16 + lo;
        }
    }
    return engine::Color::FromBytes(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                                    static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
}

} // namespace LobbyComponents
