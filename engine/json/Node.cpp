/*
 * Classifies JSON tree nodes, counts their children, compares two trees and merges repeated member
 * names. The work branches on the index of the variant `data`: 0 null, 1 bool, 2 signed, 3
 * unsigned, 4 double, 5 string, 6 array, 7 object. The three number forms count as one family when
 * compared, and containers compare by recursing into their children.
 */
#include "engine/json/detail/Node.h"

#include <unordered_map>
#include <utility>

namespace engine::json::detail
{

Value::Kind Node::Kind() const
{
    switch (data.index())
    {
    case 1:
        return Value::Kind::Bool;
    // Both whole-number forms report Integer; only `data` tells them apart.
    case 2:
    case 3:
        return Value::Kind::Integer;
    case 4:
        return Value::Kind::Float;
    case 5:
        return Value::Kind::String;
    case 6:
        return Value::Kind::Array;
    case 7:
        return Value::Kind::Object;
    default:
        return Value::Kind::Null;
    }
}

std::size_t Node::Size() const
{
    if (const Array* array = AsArray())
        return array->size();
    if (const Object* object = AsObject())
        return object->size();
    return 0;
}

namespace
{

// Numbers compare by value across their forms (3 == 3u == 3.0).
bool SameNumber(const Node& a, const Node& b)
{
    const auto* ai = std::get_if<std::int64_t>(&a.data);
    const auto* au = std::get_if<std::uint64_t>(&a.data);
    const auto* bi = std::get_if<std::int64_t>(&b.data);
    const auto* bu = std::get_if<std::uint64_t>(&b.data);
    // Compared as whole numbers, because doubles would make 9007199254740993 and 9007199254740992
    // equal. The sign is tested first, since the cast would turn -1 into 18446744073709551615.
    if (ai && bu)
        return *ai >= 0 && static_cast<std::uint64_t>(*ai) == *bu;
    if (au && bi)
        return *bi >= 0 && static_cast<std::uint64_t>(*bi) == *au;
    const auto asDouble = [](const Node& n)
    {
        if (const auto* i = std::get_if<std::int64_t>(&n.data))
            return static_cast<double>(*i);
        if (const auto* u = std::get_if<std::uint64_t>(&n.data))
            return static_cast<double>(*u);
        return std::get<double>(n.data);
    };
    // operator== calls this only for differing forms, so exactly one side is a double here.
    return asDouble(a) == asDouble(b);
}

bool IsNumber(const Node& n)
{
    const std::size_t i = n.data.index();
    return i == 2 || i == 3 || i == 4;
}

} // namespace

bool operator==(const Node& a, const Node& b)
{
    if (a.data.index() != b.data.index())
        return IsNumber(a) && IsNumber(b) && SameNumber(a, b);
    switch (a.data.index())
    {
    case 0:
        return true;
    case 1:
        return std::get<bool>(a.data) == std::get<bool>(b.data);
    case 2:
        return std::get<std::int64_t>(a.data) == std::get<std::int64_t>(b.data);
    case 3:
        return std::get<std::uint64_t>(a.data) == std::get<std::uint64_t>(b.data);
    case 4:
        return std::get<double>(a.data) == std::get<double>(b.data);
    case 5:
        return std::get<std::string>(a.data) == std::get<std::string>(b.data);
    case 6:
        return *a.AsArray() == *b.AsArray();
    default:
        break;
    }
    {
        // Only objects get here. Members are compared in stored order, so {"a":1,"b":2} differs
        // from {"b":2,"a":1}.
        const auto* members = a.AsObject();
        const auto& others = *b.AsObject();
        if (members->size() != others.size())
            return false;
        for (std::size_t i = 0; i < members->size(); ++i)
            if ((*members)[i].key != others[i].key || !((*members)[i].value == others[i].value))
                return false;
        return true;
    }
}

// For a:1, b:2, a:3 the loop leaves firstAt {0, 1} and lastAt {2, 1}, which gives a:3, b:2.
// Without a repeated name the members stay untouched.
void MergeRepeatedNames(Node::Object& members)
{
    if (members.size() < 2 ||
        !HasRepeatedName(members.size(), [&](std::size_t i) { return std::string_view(members[i].key); }))
        return;
    // Each name's first place and last value, in the order the names first appear.
    std::unordered_map<std::string_view, std::size_t> slotOf;
    std::vector<std::size_t> firstAt;
    std::vector<std::size_t> lastAt;
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const auto [it, added] = slotOf.try_emplace(members[i].key, firstAt.size());
        if (added)
        {
            firstAt.push_back(i);
            lastAt.push_back(i);
        }
        else
            lastAt[it->second] = i;
    }
    // The map's keys are views into the members' names, so it must not be searched once the moves
    // below begin.
    Node::Object merged;
    merged.reserve(firstAt.size());
    for (std::size_t k = 0; k < firstAt.size(); ++k)
        merged.push_back({std::move(members[firstAt[k]].key), std::move(members[lastAt[k]].value)});
    members = std::move(merged);
}

} // namespace engine::json::detail
