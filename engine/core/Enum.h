#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

// Value <-> name table of an enumeration, for code that turns members into texts and back.
// Declare one with VOR_ENUM_NAMES (namespace scope) or VOR_ENUM_NAMES_IN_CLASS (inside the class that
// owns the enumeration), listing the members in any order:
//   enum class Kind { Red, Green = 5 };
//   VOR_ENUM_NAMES_IN_CLASS(Kind, Red, Green)
class EnumTable
{
public:
    EnumTable(std::string_view names, const long long* values, size_t count);

    std::optional<std::string_view> Name(long long value) const;
    // Case-sensitive by default; a decimal number is accepted too (as the value, when it is a member).
    std::optional<long long> Parse(std::string_view name, bool ignoreCase = false) const;
    const std::vector<std::pair<long long, std::string>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<long long, std::string>> _entries;
};

template <class E>
const EnumTable& EnumTableOf()
{
    return VorEnumTable(E{});
}

// The member's name, or its number when it has none.
template <class E>
std::string EnumName(E value)
{
    if (auto name = EnumTableOf<E>().Name(static_cast<long long>(value)))
        return std::string(*name);
    return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> EnumParse(std::string_view name, bool ignoreCase = false)
{
    if (auto v = EnumTableOf<E>().Parse(name, ignoreCase))
        return static_cast<E>(*v);
    return std::nullopt;
}

template <class E>
std::vector<E> EnumValues()
{
    std::vector<E> out;
    for (const auto& [v, n] : EnumTableOf<E>().Entries())
        out.push_back(static_cast<E>(v));
    return out;
}

} // namespace engine

#define VOR_ENUM_TABLE_BODY(E, ...)                                                                        \
    {                                                                                                      \
        using enum E;                                                                                      \
        static const E members[] = {__VA_ARGS__};                                                          \
        static const auto table = [] {                                                                     \
            long long values[sizeof(members) / sizeof(members[0])];                                        \
            for (size_t i = 0; i < sizeof(members) / sizeof(members[0]); ++i)                              \
                values[i] = static_cast<long long>(members[i]);                                            \
            return ::engine::EnumTable(#__VA_ARGS__, values, sizeof(members) / sizeof(members[0]));        \
        }();                                                                                               \
        return table;                                                                                      \
    }

#define VOR_ENUM_NAMES(E, ...)                                                                             \
    [[maybe_unused]] inline const ::engine::EnumTable& VorEnumTable(E) VOR_ENUM_TABLE_BODY(E, __VA_ARGS__)

#define VOR_ENUM_NAMES_IN_CLASS(E, ...)                                                                    \
    friend const ::engine::EnumTable& VorEnumTable(E) VOR_ENUM_TABLE_BODY(E, __VA_ARGS__)
