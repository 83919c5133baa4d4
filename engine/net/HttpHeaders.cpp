/*
 * Stores header lines in one vector and searches it from the front, so order survives edits and a
 * name may occur more than once. Lookups and edits by name share one ASCII case-insensitive
 * comparison, and Get copies what Find points to.
 */
#include "engine/net/HttpHeaders.h"

#include "engine/core/AsciiCase.h"

#include <algorithm>

namespace engine
{

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b)
{
    return EqualsIgnoringAsciiCase(a, b);
}

void HttpHeaders::Add(std::string_view name, std::string_view value)
{
    // Copied once, straight into the new line (no temporaries to move from).
    HttpHeader& header = _entries.emplace_back();
    header.name.assign(name);
    header.value.assign(value);
}

void HttpHeaders::Set(std::string_view name, std::string value)
{
    auto first = std::find_if(_entries.begin(), _entries.end(),
                              [&](const HttpHeader& h) { return NamesEqual(h.name, name); });
    if (first == _entries.end())
    {
        _entries.push_back({std::string(name), std::move(value)});
        return;
    }
    // Overwriting in place keeps the line's position and the spelling its name already had. With
    // A=1, B=2, a=3, setting "a" to 9 leaves A=9, B=2.
    first->value = std::move(value);
    auto rest = std::remove_if(first + 1, _entries.end(), [&](const HttpHeader& h) { return NamesEqual(h.name, name); });
    _entries.erase(rest, _entries.end());
}

std::size_t HttpHeaders::Remove(std::string_view name)
{
    auto rest = std::remove_if(_entries.begin(), _entries.end(),
                               [&](const HttpHeader& h) { return NamesEqual(h.name, name); });
    auto removed = static_cast<std::size_t>(_entries.end() - rest);
    _entries.erase(rest, _entries.end());
    return removed;
}

// The pointer leads into the vector, so a later Add, Set or Remove can leave it dangling.
const std::string* HttpHeaders::Find(std::string_view name) const
{
    for (const auto& h : _entries)
    {
        if (NamesEqual(h.name, name))
        {
            return &h.value;
        }
    }
    return nullptr;
}

std::string HttpHeaders::Get(std::string_view name) const
{
    const std::string* value = Find(name);
    return value != nullptr ? *value : std::string();
}

} // namespace engine
