#pragma once

// Small text and data helpers of the framework: version comparison, query-string parsing, reading a
// record's field by its wire name, and an unbiased in-place shuffle driven by the crypto byte source.

#include "engine/json/Record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qor::Utils
{

class StringUtils final
{
public:
    StringUtils() = delete;

    // Bytes of unpredictable randomness; an empty result means the source is unusable.
    using RandomByteSource = std::function<std::vector<std::uint8_t>(std::size_t count)>;

    // -1, 0 or 1. Missing pieces count as 0, so "1.2" equals "1.2.0"; pieces compare as numbers, so
    // "1.10" is greater than "1.9".
    static int CompareVersions(std::string_view a, std::string_view b);
    // One integer per "."-separated piece; a piece that spells no 32-bit integer gives 0. Pieces may
    // carry surrounding white space, a sign and "," group separators.
    static std::vector<std::int32_t> VersionStringToInts(std::string_view version);
    // The piece at `pieceIndex`, or 0 beyond the end (or for a negative index).
    static std::int32_t VersionPiece(const std::vector<std::int32_t>& versionInts, int pieceIndex);

    // Adds the "key=value" pairs of the URL's query (the text between the first "?" and the next one)
    // to `dict` and returns it. Keys already present keep their value; parts without exactly one "="
    // are skipped; nothing is percent-decoded.
    static std::map<std::string, std::string>& ParseUrl(std::string_view url, std::map<std::string, std::string>& dict);

    // The current value of the record's field whose wire name is `fieldName`, as JSON; null when the
    // record has no such field.
    template <class R> static engine::json::Value GetJsonValue(const R& obj, std::string_view fieldName);
    // The same, typed: the value when the field exists and holds a T (arithmetic fields convert to an
    // arithmetic T, bool only to bool); nothing otherwise.
    template <class T, class R> static std::optional<T> GetJsonValue(const R& obj, std::string_view fieldName);

    // Fisher-Yates from the end, one random byte per draw with rejection so that every order is equally
    // likely. Lists longer than 255 elements draw four bytes per step instead. Returns false (and leaves
    // the list partly shuffled) only when the random source fails. A list of 0 or 1 elements draws
    // nothing.
    template <class List> static bool Shuffle(List& list);

    // Tests replace the crypto source to count or script the draws; an empty function restores it.
    static void SetRandomByteSource(RandomByteSource source);
    static void ResetStatics();

private:
    // An index below n drawn without bias; nothing when the random source fails.
    static std::optional<std::size_t> DrawIndex(std::size_t n);

    template <class R> class FieldFinder;
};

template <class R> class StringUtils::FieldFinder
{
public:
    explicit FieldFinder(std::string_view name) : _name(name) {}

    template <class F> void operator()(std::string_view key, const F& field)
    {
        if (_found || key != _name)
            return;
        _found = true;
        _value = engine::json::ToValue(field);
    }

    bool Found() const { return _found; }
    engine::json::Value& Value() { return _value; }

private:
    std::string_view _name;
    bool _found = false;
    engine::json::Value _value;
};

template <class R> engine::json::Value StringUtils::GetJsonValue(const R& obj, std::string_view fieldName)
{
    FieldFinder<R> finder(fieldName);
    // Fields is one non-const template for reading and writing; this visitor only reads.
    const_cast<R&>(obj).Fields(finder);
    return finder.Found() ? std::move(finder.Value()) : engine::json::Value();
}

namespace detail
{

template <class T> class TypedFieldFinder
{
public:
    explicit TypedFieldFinder(std::string_view name) : _name(name) {}

    template <class F> void operator()(std::string_view key, const F& field)
    {
        if (_value || key != _name)
            return;
        if constexpr (std::is_same_v<F, T>)
            _value = field;
        else if constexpr (std::is_arithmetic_v<F> && std::is_arithmetic_v<T> && !std::is_same_v<F, bool> &&
                           !std::is_same_v<T, bool>)
            _value = static_cast<T>(field);
    }

    std::optional<T>& Value() { return _value; }

private:
    std::string_view _name;
    std::optional<T> _value;
};

} // namespace detail

template <class T, class R> std::optional<T> StringUtils::GetJsonValue(const R& obj, std::string_view fieldName)
{
    detail::TypedFieldFinder<T> finder(fieldName);
    const_cast<R&>(obj).Fields(finder);
    return std::move(finder.Value());
}

template <class List> bool StringUtils::Shuffle(List& list)
{
    std::size_t n = list.size();
    while (n > 1)
    {
        const std::optional<std::size_t> k = DrawIndex(n);
        if (!k)
            return false;
        --n;
        using std::swap;
        swap(list[*k], list[n]);
    }
    return true;
}

} // namespace qor::Utils
