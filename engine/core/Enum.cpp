/*
 * Builds a table of values and names from a comma-separated list, then searches it linearly in
 * either direction. Where two members share a value, Name returns the one listed first.
 */
#include "engine/core/Enum.h"

#include "engine/core/AsciiCase.h"

#include <cctype>
#include <charconv>

namespace engine
{

namespace
{
std::string_view Trim(std::string_view s)
{
    // The cast matters: isspace is undefined for negative char values.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

EnumTable::EnumTable(std::string_view names, const long long* values, size_t count)
{
    size_t index = 0;
    while (index < count)
    {
        const size_t comma = names.find(',');
        // "Red, Green" with values 0 and 5 gives 0 Red and 5 Green. Without a further comma,
        // substr takes the rest.
        _entries.emplace_back(values[index++], std::string(Trim(names.substr(0, comma))));
        if (comma == std::string_view::npos)
            break;
        names.remove_prefix(comma + 1);
    }
}

std::optional<std::string_view> EnumTable::Name(long long value) const
{
    for (const auto& [v, n] : _entries)
        if (v == value)
            return std::string_view(n);
    return std::nullopt;
}

std::optional<long long> EnumTable::Parse(std::string_view name, bool ignoreCase) const
{
    name = Trim(name);
    for (const auto& [v, n] : _entries)
        if (ignoreCase ? EqualsIgnoringAsciiCase(n, name) : n == name)
            return v;
    long long number = 0;
    const auto* end = name.data() + name.size();
    // The whole text must be consumed, so "5x" is refused.
    if (!name.empty() && std::from_chars(name.data(), end, number).ptr == end)
        return number;
    return std::nullopt;
}

} // namespace engine
