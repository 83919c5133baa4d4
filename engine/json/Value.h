#pragma once

#include "engine/json/ParseOptions.h"
#include "engine/json/ParseResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json
{

namespace detail
{
struct ValueAccess;
}

// A JSON value of free shape, owned and copied deeply: for record fields whose layout the server
// decides. Object members keep their order. Typed accessors never throw; asking a value for a kind it
// is not gives the fallback.
class Value final
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Integer, // a whole number as written in the text (no fraction, no exponent)
        Float,
        String,
        Array,
        Object
    };

    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(double value);
    Value(const char* value);
    Value(std::string_view value);
    Value(const std::string& value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    static Value EmptyArray();
    static Value EmptyObject();

    // Parses one JSON text; on failure `out` is left unchanged.
    static ParseResult Parse(std::string_view text, Value& out, const ParseOptions& options = {});
    // Compact text: no white space, members in their order.
    std::string Dump() const;

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Float; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool(bool fallback = false) const;
    // Whole numbers that fit; anything else gives the fallback.
    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    // Any number.
    double AsDouble(double fallback = 0.0) const;
    std::string AsString(std::string_view fallback = {}) const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    bool Has(std::string_view key) const;
    // A copy of the member; null when missing or when this is not an object.
    Value Get(std::string_view key) const;
    // A copy of the element; null when out of range or when this is not an array.
    Value At(std::size_t index) const;
    // Member names in order; empty when this is not an object.
    std::vector<std::string> Keys() const;

    // Sets a member, replacing one of the same name in place. A value that is not an object becomes one.
    void Set(std::string_view key, Value value);
    // Appends an element. A value that is not an array becomes one.
    void Push(Value value);
    bool Remove(std::string_view key);

    friend bool operator==(const Value& a, const Value& b);

private:
    struct Impl;
    friend struct detail::ValueAccess;
    // Null when the value is JSON null, so that default records with free-shape fields allocate nothing.
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::json
