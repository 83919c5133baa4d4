#pragma once

// Private to engine/json: the tree behind Value and Reader, its parser and its text form.

#include "engine/json/ParseOptions.h"
#include "engine/json/ParseResult.h"
#include "engine/json/Value.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::json::detail
{

struct Member;

// One JSON value. Whole numbers keep the form they were made in: a text's non-negative integers are
// unsigned and its negative ones signed; Value's constructors make signed ones. Moves never throw,
// so growing a list of members moves them instead of copying their subtrees.
struct Node
{
    using Array = std::vector<Node>;
    using Object = std::vector<Member>; // in text order; names are unique

    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> data;

    Value::Kind Kind() const;
    bool IsObject() const { return std::holds_alternative<Object>(data); }
    bool IsArray() const { return std::holds_alternative<Array>(data); }
    const Object* AsObject() const { return std::get_if<Object>(&data); }
    const Array* AsArray() const { return std::get_if<Array>(&data); }
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t Size() const;
};

struct Member
{
    std::string key;
    Node value;
};

static_assert(std::is_nothrow_move_constructible_v<Node> && std::is_nothrow_move_constructible_v<Member>);

// Same kind class and content; whole numbers and numbers with a fraction compare by value, members
// in order.
bool operator==(const Node& a, const Node& b);

// Whether any two of `count` names (nameAt(i) gives the i-th as a string_view) are the same. Few names
// are compared pairwise; many by sorting their hashes first.
template <class NameAt> bool HasRepeatedName(std::size_t count, NameAt nameAt)
{
    if (count <= 16)
    {
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (nameAt(i) == nameAt(j))
                    return true;
        return false;
    }
    std::vector<std::pair<std::size_t, std::size_t>> hashed; // hash, index
    hashed.reserve(count);
    const std::hash<std::string_view> hash;
    for (std::size_t i = 0; i < count; ++i)
        hashed.emplace_back(hash(nameAt(i)), i);
    std::sort(hashed.begin(), hashed.end());
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && hashed[j - 1].first == hashed[i].first; --j)
            if (nameAt(hashed[j - 1].second) == nameAt(hashed[i].second))
                return true;
    return false;
}

// Makes the names of an object unique as assigning them one after another would: a repeated name
// keeps the place of its first appearance and takes the value of its last.
void MergeRepeatedNames(Node::Object& members);

// Parses without throwing; on failure `out` is untouched and the result names the problem.
ParseResult ParseNode(std::string_view text, const ParseOptions& options, Node& out);

// Compact text: no white space, members in their order. Strings are escaped as JSON needs (control
// characters, quote, backslash) and ill-formed UTF-8 in them is written as U+FFFD; numbers with a
// fraction in the fewest digits that read back the same; non-finite numbers as null.
void AppendNode(std::string& out, const Node& node);
void AppendString(std::string& out, std::string_view text);
void AppendDouble(std::string& out, double value);
void AppendInt(std::string& out, std::int64_t value);
void AppendUint(std::string& out, std::uint64_t value);

struct ValueAccess
{
    static const Node& Read(const Value& value);
    static Node& Write(Value& value);
    static Value Make(Node node);
};

} // namespace engine::json::detail
