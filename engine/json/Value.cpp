/*
 * Implements the dynamic JSON value as an owning pointer to a Node, where an empty pointer stands
 * for null. Const accessors look through ValueAccess::Read, which supplies a shared default node
 * when there is no Impl; Set, Push and most constructors go through ValueAccess::Write, which
 * creates the Impl first. ValueAccess::Make wraps a finished Node, such as a parse result or a
 * copied child. Each value owns its contents, so Get and At hand out copies, and a changed child
 * has to be put back with Set.
 */
#include "engine/json/Value.h"
#include "engine/json/detail/Node.h"

#include <algorithm>
#include <limits>

namespace engine::json
{

struct Value::Impl
{
    detail::Node node;
};

namespace detail
{

const Node& ValueAccess::Read(const Value& value)
{
    // One default node serves every value without an Impl, so reading a null allocates nothing.
    static const Node null;
    return value._impl ? value._impl->node : null;
}

Node& ValueAccess::Write(Value& value)
{
    if (!value._impl)
        value._impl = std::make_unique<Value::Impl>();
    return value._impl->node;
}

Value ValueAccess::Make(Node node)
{
    Value value;
    // Alternative 0 gets no Impl, which keeps a null from Make in the same form as a
    // default-constructed Value.
    if (node.data.index() != 0)
        value._impl = std::make_unique<Value::Impl>(Value::Impl{std::move(node)});
    return value;
}

} // namespace detail

using detail::Member;
using detail::Node;
using detail::ValueAccess;

namespace
{

// Linear search for the first match. The pointer refers into the list itself, so use it before the
// list changes.
const Member* FindMember(const Node::Object& members, std::string_view key)
{
    const auto it =
        std::find_if(members.begin(), members.end(), [&](const Member& member) { return member.key == key; });
    return it == members.end() ? nullptr : &*it;
}

} // namespace

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept {}
Value::Value(bool value)
{
    ValueAccess::Write(*this).data = value;
}
// Without this overload an int argument would be ambiguous between the bool, 64-bit and double
// constructors.
Value::Value(int value)
{
    ValueAccess::Write(*this).data = static_cast<std::int64_t>(value);
}
Value::Value(std::int64_t value)
{
    ValueAccess::Write(*this).data = value;
}
Value::Value(double value)
{
    ValueAccess::Write(*this).data = value;
}
// Keeps string literals from converting to bool, which overload resolution would prefer to
// string_view. A null pointer becomes an empty string, not a JSON null.
Value::Value(const char* value)
{
    ValueAccess::Write(*this).data = std::string(value ? value : "");
}
Value::Value(std::string_view value)
{
    ValueAccess::Write(*this).data = std::string(value);
}
Value::Value(const std::string& value)
{
    ValueAccess::Write(*this).data = value;
}

Value::Value(const Value& other)
{
    if (other._impl)
        _impl = std::make_unique<Impl>(*other._impl);
}

// The moved-from value is left without an Impl and so reads as null.
Value::Value(Value&& other) noexcept = default;

Value& Value::operator=(const Value& other)
{
    // The copy is built before the old Impl is released, so a failed allocation leaves this value
    // unchanged.
    if (this != &other)
        _impl = other._impl ? std::make_unique<Impl>(*other._impl) : nullptr;
    return *this;
}

Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value Value::EmptyArray()
{
    return ValueAccess::Make(Node{Node::Array()});
}
Value Value::EmptyObject()
{
    return ValueAccess::Make(Node{Node::Object()});
}

ParseResult Value::Parse(std::string_view text, Value& out, const ParseOptions& options)
{
    // Parsed into a local node so that a failed parse leaves out as it was.
    Node node;
    ParseResult result = detail::ParseNode(text, options, node);
    if (result.ok)
        out = ValueAccess::Make(std::move(node));
    return result;
}

std::string Value::Dump() const
{
    std::string text;
    detail::AppendNode(text, ValueAccess::Read(*this));
    return text;
}

Value::Kind Value::GetKind() const
{
    return ValueAccess::Read(*this).Kind();
}

// No conversion takes place: the number 1 or the string "true" gives the fallback.
bool Value::AsBool(bool fallback) const
{
    const auto* value = std::get_if<bool>(&ValueAccess::Read(*this).data);
    return value ? *value : fallback;
}

std::int64_t Value::AsInt64(std::int64_t fallback) const
{
    const Node& node = ValueAccess::Read(*this);
    if (const auto* value = std::get_if<std::int64_t>(&node.data))
        return *value;
    // An unsigned value counts only up to 9223372036854775807; one more gives the fallback. A
    // number held as a double also falls through to it, even a whole one such as 5.0.
    if (const auto* value = std::get_if<std::uint64_t>(&node.data))
        if (*value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(*value);
    return fallback;
}

double Value::AsDouble(double fallback) const
{
    const Node& node = ValueAccess::Read(*this);
    if (const auto* value = std::get_if<double>(&node.data))
        return *value;
    // Integers beyond 2^53 in magnitude may be rounded here.
    if (const auto* value = std::get_if<std::int64_t>(&node.data))
        return static_cast<double>(*value);
    if (const auto* value = std::get_if<std::uint64_t>(&node.data))
        return static_cast<double>(*value);
    return fallback;
}

std::string Value::AsString(std::string_view fallback) const
{
    const auto* value = std::get_if<std::string>(&ValueAccess::Read(*this).data);
    return value ? *value : std::string(fallback);
}

std::size_t Value::Size() const
{
    return ValueAccess::Read(*this).Size();
}

bool Value::Has(std::string_view key) const
{
    const Node::Object* members = ValueAccess::Read(*this).AsObject();
    // A member whose value is null still counts as present, which Get alone cannot tell from a
    // missing one.
    return members && FindMember(*members, key);
}

Value Value::Get(std::string_view key) const
{
    const Node::Object* members = ValueAccess::Read(*this).AsObject();
    const Member* member = members ? FindMember(*members, key) : nullptr;
    // Make receives a copy of the member's node, so changing the result does not affect this
    // object.
    return member ? ValueAccess::Make(member->value) : Value();
}

Value Value::At(std::size_t index) const
{
    const Node::Array* elements = ValueAccess::Read(*this).AsArray();
    if (!elements || index >= elements->size())
        return {};
    return ValueAccess::Make((*elements)[index]);
}

std::vector<std::string> Value::Keys() const
{
    std::vector<std::string> keys;
    if (const Node::Object* members = ValueAccess::Read(*this).AsObject())
    {
        keys.reserve(members->size());
        for (const Member& member : *members)
            keys.push_back(member.key);
    }
    return keys;
}

// Anything other than an object, null included, is first replaced by an empty object and its old
// content is lost. An existing key keeps its position and gets the new value; a new key goes to
// the end.
void Value::Set(std::string_view key, Value value)
{
    Node& node = ValueAccess::Write(*this);
    if (!node.IsObject())
        node.data = Node::Object();
    auto& members = std::get<Node::Object>(node.data);
    // The parameter is this call's own copy, so its node can be moved out; without an Impl it
    // stands for null.
    Node member = value._impl ? std::move(value._impl->node) : Node();
    if (Member* existing = const_cast<Member*>(FindMember(members, key)))
        existing->value = std::move(member);
    else
        members.push_back({std::string(key), std::move(member)});
}

// Like Set, discards content that is not an array. Pushing a null still adds an element.
void Value::Push(Value value)
{
    Node& node = ValueAccess::Write(*this);
    if (!node.IsArray())
        node.data = Node::Array();
    std::get<Node::Array>(node.data).push_back(value._impl ? std::move(value._impl->node) : Node());
}

bool Value::Remove(std::string_view key)
{
    // Tests _impl directly instead of calling Write, which would create an Impl for a null value
    // just to find nothing in it.
    if (!_impl || !_impl->node.IsObject())
        return false;
    auto& members = std::get<Node::Object>(_impl->node.data);
    const auto it =
        std::find_if(members.begin(), members.end(), [&](const Member& member) { return member.key == key; });
    if (it == members.end())
        return false;
    members.erase(it);
    return true;
}

bool operator==(const Value& a, const Value& b)
{
    return ValueAccess::Read(a) == ValueAccess::Read(b);
}

} // namespace engine::json
