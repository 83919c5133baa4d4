#pragma once

// JSON for plain records, declared once per record and without a limit on the number of fields:
//
//     struct AuthRecord
//     {
//         std::string token;
//         std::string expires_at;
//         std::optional<std::vector<int>> levels;
//
//         template <class V>
//         void Fields(V& v)
//         {
//             v("token", token);
//             v("expires_at", expires_at);
//             v("levels", levels);
//         }
//     };
//
//     std::string text = engine::json::ToJson(record);         //
//     {"token":"…","expires_at":"…","levels":null} engine::json::ParseResult r = engine::json::FromJson(text,
//     record);
//
// `Fields` names each member by its wire key, in the order the keys are written. A derived record
// calls its base's Fields first. Members that are not listed are neither written nor read.
//
// Field types: bool; integers (32- and 64-bit, signed or not); float; double; std::string;
// enumerations (their number); records; std::vector<T>; std::map<std::string, T>; std::optional<T>
// and std::shared_ptr<T> (nullable: empty is written as null, null reads as empty); Value (any JSON);
// and any type with a Codec<T> specialisation.
//
// Writing: one compact object, keys in declaration order, no white space.
//
// Reading starts from the record as it is (its defaults) and
//   - overwrites only the members present in the text; unknown members are ignored;
//   - a JSON null keeps the field as it is, except for nullable fields (optional, shared_ptr, Value),
//     which become empty;
//   - lists and maps are replaced as a whole by the text's;
//   - a shared_ptr field receives a new object (a copy of the old one, or a default one, with the
//     text applied), so that a parse never changes an object that others hold;
//   - is strict about kinds: a string for an int, a number with a fraction for an int, a number
//     outside the field's range, a number for a bool, an array for a record fail the WHOLE parse
//     with an error naming the path ("expected an integer at $.user.age, found a string");
//     whole numbers are accepted for float and double fields;
//   - never throws. On failure the record is left exactly as it was (for copyable records; a
//     record that cannot be copied may be left half read).
// A text whose top-level value is null or of the wrong kind is a failure, unless the target is
// nullable.

#include "engine/json/ParseOptions.h"
#include "engine/json/ParseResult.h"
#include "engine/json/Reader.h"
#include "engine/json/Value.h"
#include "engine/json/Writer.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json
{

// Specialise for a field type that is neither a record nor one of the types above:
//     template <> struct Codec<Colour> {
//         static void Write(Writer& w, const Colour& c);
//         static void Read(Reader& r, Colour& c);  // called for non-null values only
//     };
template <class T> struct Codec
{
};

namespace detail
{

template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <class T> struct IsSharedPtr : std::false_type
{
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};

template <class T> struct IsStringMap : std::false_type
{
};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type
{
};

template <class T> inline constexpr bool kAlwaysFalse = false;

template <class T>
concept HasCodec = requires(Writer& w, Reader& r, const T& in, T& out)
{
    Codec<T>::Write(w, in);
    Codec<T>::Read(r, out);
};

template <class T>
inline constexpr bool kIsNullable = IsOptional<T>::value || IsSharedPtr<T>::value || std::is_same_v<T, Value>;

template <class T> void WriteField(Writer& writer, const T& value);
template <class T> void ReadField(Reader& reader, T& value);

class WriteVisitor final
{
public:
    explicit WriteVisitor(Writer& writer) : _writer(writer) {}

    template <class T> void operator()(std::string_view key, const T& field)
    {
        _writer.Key(key);
        WriteField(_writer, field);
    }

private:
    Writer& _writer;
};

class ReadVisitor final
{
public:
    explicit ReadVisitor(Reader& reader) : _reader(reader) {}

    template <class T> void operator()(std::string_view key, T& field)
    {
        if (_reader.Failed() || !_reader.Enter(key))
            return;
        ReadField(_reader, field);
        _reader.Leave();
    }

private:
    Reader& _reader;
};

} // namespace detail

// A type that lists its fields with `template <class V> void Fields(V& v)`.
template <class T>
concept Record = requires(T& record, detail::WriteVisitor& visitor)
{
    record.Fields(visitor);
};

namespace detail
{

template <class T> void WriteField(Writer& writer, const T& value)
{
    if constexpr (HasCodec<T>)
        Codec<T>::Write(writer, value);
    else if constexpr (std::is_same_v<T, bool>)
        writer.Bool(value);
    else if constexpr (std::is_enum_v<T>)
        WriteField(writer, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        writer.Int(static_cast<std::int64_t>(value));
    else if constexpr (std::is_integral_v<T>)
        writer.Uint(static_cast<std::uint64_t>(value));
    else if constexpr (std::is_same_v<T, float>)
        writer.Float(value);
    else if constexpr (std::is_floating_point_v<T>)
        writer.Double(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, std::string>)
        writer.String(value);
    else if constexpr (std::is_same_v<T, Value>)
        writer.Raw(value);
    else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value)
    {
        if (value)
            WriteField(writer, *value);
        else
            writer.Null();
    }
    else if constexpr (IsVector<T>::value)
    {
        writer.BeginArray();
        for (const auto& element : value)
            WriteField(writer, static_cast<const typename T::value_type&>(element));
        writer.EndArray();
    }
    else if constexpr (IsStringMap<T>::value)
    {
        writer.BeginObject();
        for (const auto& [key, element] : value)
        {
            writer.Key(key);
            WriteField(writer, element);
        }
        writer.EndObject();
    }
    else if constexpr (Record<T>)
    {
        writer.BeginObject();
        WriteVisitor visitor(writer);
        // Fields is one non-const template for both directions; the write visitor only reads.
        const_cast<T&>(value).Fields(visitor);
        writer.EndObject();
    }
    else
        static_assert(kAlwaysFalse<T>,
                      "engine::json: unsupported field type (add a Codec or a Fields member)");
}

template <class T> void ReadField(Reader& reader, T& value)
{
    if (reader.Failed())
        return;
    if constexpr (IsOptional<T>::value)
    {
        if (reader.IsNull())
        {
            value.reset();
            return;
        }
        // Assigned rather than emplaced: clang decides emplace's default-constructible test for a
        // record nested in a record before the outer one is complete, and refuses it.
        if (!value)
            value = typename T::value_type();
        ReadField(reader, *value);
    }
    else if constexpr (IsSharedPtr<T>::value)
    {
        using Element = typename T::element_type;
        if (reader.IsNull())
        {
            value.reset();
            return;
        }
        std::shared_ptr<Element> fresh;
        if constexpr (std::is_copy_constructible_v<Element>)
            fresh = value ? std::make_shared<Element>(*value) : std::make_shared<Element>();
        else
            fresh = value ? value : std::make_shared<Element>();
        ReadField(reader, *fresh);
        if (!reader.Failed())
            value = std::move(fresh);
    }
    else if constexpr (std::is_same_v<T, Value>)
        reader.ReadValue(value);
    else
    {
        if (reader.IsNull())
            return; // keeps the default
        if constexpr (HasCodec<T>)
            Codec<T>::Read(reader, value);
        else if constexpr (std::is_same_v<T, bool>)
            reader.ReadBool(value);
        else if constexpr (std::is_enum_v<T>)
        {
            auto number = static_cast<std::underlying_type_t<T>>(value);
            ReadField(reader, number);
            if (!reader.Failed())
                value = static_cast<T>(number);
        }
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        {
            std::int64_t number = 0;
            if (reader.ReadInt64(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
                value = static_cast<T>(number);
        }
        else if constexpr (std::is_integral_v<T>)
        {
            std::uint64_t number = 0;
            if (reader.ReadUint64(number, std::numeric_limits<T>::max()))
                value = static_cast<T>(number);
        }
        else if constexpr (std::is_same_v<T, float>)
            reader.ReadFloat(value);
        else if constexpr (std::is_floating_point_v<T>)
        {
            double number = 0;
            if (reader.ReadDouble(number))
                value = static_cast<T>(number);
        }
        else if constexpr (std::is_same_v<T, std::string>)
            reader.ReadString(value);
        else if constexpr (IsVector<T>::value)
        {
            if (!reader.ExpectArray())
                return;
            T list;
            const std::size_t size = reader.Size();
            list.reserve(size);
            for (std::size_t i = 0; i < size; ++i)
            {
                typename T::value_type element{};
                reader.EnterIndex(i);
                ReadField(reader, element);
                reader.Leave();
                if (reader.Failed())
                    return;
                list.push_back(std::move(element));
            }
            value = std::move(list);
        }
        else if constexpr (IsStringMap<T>::value)
        {
            if (!reader.ExpectObject())
                return;
            T map;
            const std::size_t size = reader.Size();
            for (std::size_t i = 0; i < size; ++i)
            {
                typename T::mapped_type element{};
                std::string key(reader.KeyAt(i));
                reader.EnterIndex(i);
                ReadField(reader, element);
                reader.Leave();
                if (reader.Failed())
                    return;
                map.insert_or_assign(std::move(key), std::move(element));
            }
            value = std::move(map);
        }
        else if constexpr (Record<T>)
        {
            if (!reader.ExpectObject())
                return;
            ReadVisitor visitor(reader);
            value.Fields(visitor);
        }
        else
            static_assert(kAlwaysFalse<T>,
                          "engine::json: unsupported field type (add a Codec or a Fields member)");
    }
}

template <class T> ParseResult ReadTop(Reader& reader, T& out)
{
    if (reader.Failed())
        return reader.Result();
    if constexpr (!kIsNullable<T>)
    {
        if (reader.IsNull())
        {
            reader.FailExpected(Record<T> || IsStringMap<T>::value ? "an object"
                                : IsVector<T>::value               ? "an array"
                                                                   : "a value");
            return reader.Result();
        }
    }
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>)
    {
        // Work on a copy so that a failure half-way leaves the caller's object untouched.
        T work = out;
        ReadField(reader, work);
        if (!reader.Failed())
            out = std::move(work);
    }
    else
        ReadField(reader, out);
    return reader.Result();
}

} // namespace detail

// Compact JSON text of a record, list, map or any other supported field type.
template <class T> std::string ToJson(const T& value)
{
    Writer writer;
    detail::WriteField(writer, value);
    return writer.TakeText();
}

// The same as a dynamic value.
template <class T> Value ToValue(const T& value)
{
    Writer writer;
    detail::WriteField(writer, value);
    return writer.TakeValue();
}

// Reads a text into `out` (a record, or a list of records for a top-level array, or any supported
// type), under the rules at the top of this file.
template <class T> ParseResult FromJson(std::string_view text, T& out, const ParseOptions& options = {})
{
    Reader reader(text, options);
    return detail::ReadTop(reader, out);
}

// Reads a dynamic value into `out`, under the same rules.
template <class T> ParseResult FromValue(const Value& value, T& out)
{
    Reader reader(value);
    return detail::ReadTop(reader, out);
}

} // namespace engine::json
