#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct HttpHeader
{
    std::string name;
    std::string value;
};

// An ordered list of header lines. Order matters: requests go out with their headers in exactly this
// order, and responses keep the order the server used. Names compare case-insensitively.
class HttpHeaders
{
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<HttpHeader> headers) : _entries(headers) {}

    // Appends a line, keeping any earlier line of the same name.
    void Add(std::string_view name, std::string_view value);
    // Replaces the value of the first line of that name where it stands (later duplicates are dropped),
    // or appends the line when there is none.
    void Set(std::string_view name, std::string value);
    // Removes every line of that name; returns how many went.
    std::size_t Remove(std::string_view name);

    // The first line of that name, or null.
    const std::string* Find(std::string_view name) const;
    // The first value of that name, or empty text.
    std::string Get(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // Room for `count` lines without growing.
    void Reserve(std::size_t count) { _entries.reserve(count); }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<HttpHeader>& Entries() const { return _entries; }
    std::vector<HttpHeader>::const_iterator begin() const { return _entries.begin(); }
    std::vector<HttpHeader>::const_iterator end() const { return _entries.end(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<HttpHeader> _entries;
};

} // namespace engine
