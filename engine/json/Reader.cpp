/*
 * Walks a JSON tree with a cursor and copies values out with type and range checks. The cursor is
 * a stack of frames from the root to the current node: Enter and EnterIndex push one, Leave pops
 * it, and the Read methods look at the top. The first error is kept, after which entering and
 * reading do nothing, so a caller can read a whole record and check the result once at the end.
 * Error texts carry the path built from the frames, so a failure must be reported before leaving
 * the node concerned.
 */
#include "engine/json/Reader.h"
#include "engine/json/detail/Node.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::json
{

using detail::Member;
using detail::Node;
using detail::ValueAccess;

namespace
{

const char* KindName(Value::Kind kind)
{
    switch (kind)
    {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return "a bool";
    case Value::Kind::Integer:
        return "an integer";
    case Value::Kind::Float:
        return "a number with a fraction";
    case Value::Kind::String:
        return "a string";
    case Value::Kind::Array:
        return "an array";
    case Value::Kind::Object:
        return "an object";
    }
    return "?";
}

} // namespace

struct Reader::Impl
{
    // One step of the path. Nodes and names are referred to, not copied, so the tree must stay in
    // place and unchanged while frames point into it.
    struct Frame
    {
        const Node* node;
        std::string_view key; // the member name that led here, when entered by name
        std::size_t index;    // the element index that led here, when entered by index of an array
        bool byKey;
        // Where the next search by name in this object starts: just after the member found last.
        // Records read their members in about the order they are written, so most searches end at
        // their first compare.
        std::size_t nextMember = 0;
    };

    // Filled only when the reader parses text itself; a reader made from a Value leaves it unused.
    Node owned;
    std::vector<Frame> frames;
    std::string error;
    bool failed = false;

    const Node& Current() const { return *frames.back().node; }

    std::string Path() const
    {
        std::string path = "$";
        // Frame 0 is the root, already written as "$". Entering "items", then element 2, then "id"
        // gives $.items[2].id.
        for (std::size_t i = 1; i < frames.size(); ++i)
        {
            if (frames[i].byKey)
            {
                path += '.';
                path.append(frames[i].key);
            }
            else
            {
                path += '[';
                path += std::to_string(frames[i].index);
                path += ']';
            }
        }
        return path;
    }

    void Fail(std::string message)
    {
        // Later failures are often results of the first one, so they must not replace its message.
        if (failed)
            return;
        failed = true;
        error = std::move(message);
    }
};

Reader::Reader(std::string_view text, const ParseOptions& options) : _impl(std::make_unique<Impl>())
{
    ParseResult parsed = detail::ParseNode(text, options, _impl->owned);
    if (!parsed.ok)
        _impl->Fail(std::move(parsed.error));
    _impl->frames.reserve(8);
    // The root frame is pushed even after a failed parse, because Current() needs at least one
    // frame. The tree is then still the untouched default node.
    _impl->frames.push_back({&_impl->owned, {}, 0, false});
}

Reader::Reader(const Value& root) : _impl(std::make_unique<Impl>())
{
    _impl->frames.reserve(8);
    // The frame points at the node that ValueAccess::Read returns, without a copy, so that node
    // must outlive the reader.
    _impl->frames.push_back({&ValueAccess::Read(root), {}, 0, false});
}

// Defined here because unique_ptr can delete Impl only where its full definition is visible.
Reader::~Reader() = default;

bool Reader::Failed() const
{
    return _impl->failed;
}
const std::string& Reader::Error() const
{
    return _impl->error;
}
ParseResult Reader::Result() const
{
    return _impl->failed ? ParseResult::Failure(_impl->error) : ParseResult();
}

Value::Kind Reader::Current() const
{
    return _impl->Current().Kind();
}

// A missing name, or a current node that is no object, returns false without recording an error,
// so the caller decides whether the member is optional. Each true result needs one matching Leave.
bool Reader::Enter(std::string_view key)
{
    Impl::Frame& frame = _impl->frames.back();
    const Node::Object* members = frame.node->AsObject();
    if (_impl->failed || !members)
        return false;
    // Member names are unique in the tree: a search that wraps around finds what a search from the
    // start would.
    const std::size_t count = members->size();
    std::size_t i = frame.nextMember < count ? frame.nextMember : 0;
    // Tries each member once at most, wrapping at the end. With members a, b, c and b found last,
    // a search for a starts at c and then reaches a.
    for (std::size_t tried = 0; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1)
    {
        const Member& member = (*members)[i];
        if (member.key == key)
        {
            // Must come before the push, which may move the frames and leave `frame` dangling.
            frame.nextMember = i + 1;
            // The key view points into the tree, which lives as long as the reader.
            _impl->frames.push_back({&member.value, std::string_view(member.key), 0, true});
            return true;
        }
    }
    return false;
}

// Also works on objects, taking members by position; such a frame keeps the name, so paths read
// the same as after Enter. As with Enter, false records no error and true needs a Leave.
bool Reader::EnterIndex(std::size_t index)
{
    const Node& node = _impl->Current();
    if (_impl->failed || index >= node.Size())
        return false;
    if (const Node::Array* elements = node.AsArray())
    {
        _impl->frames.push_back({&(*elements)[index], {}, index, false});
        return true;
    }
    // Size() is 0 for anything but arrays and objects, so the node must be an object here.
    const Member& member = (*node.AsObject())[index];
    _impl->frames.push_back({&member.value, std::string_view(member.key), 0, true});
    return true;
}

// The result is a view into the tree and is valid only as long as the tree. An empty result can
// also be a real member with an empty name, so bound the index by Size() first.
std::string_view Reader::KeyAt(std::size_t index) const
{
    const Node::Object* members = _impl->Current().AsObject();
    if (!members || index >= members->size())
        return {};
    return (*members)[index].key;
}

void Reader::Leave()
{
    // The root frame is never popped, so an extra Leave at the root does nothing and Current()
    // stays valid.
    if (_impl->frames.size() > 1)
        _impl->frames.pop_back();
}

std::size_t Reader::Size() const
{
    return _impl->Current().Size();
}

bool Reader::ExpectObject()
{
    if (_impl->failed)
        return false;
    if (_impl->Current().IsObject())
        return true;
    FailExpected("an object");
    return false;
}

bool Reader::ExpectArray()
{
    if (_impl->failed)
        return false;
    if (_impl->Current().IsArray())
        return true;
    FailExpected("an array");
    return false;
}

bool Reader::ReadBool(bool& out)
{
    if (_impl->failed)
        return false;
    const Node& node = _impl->Current();
    const auto* value = std::get_if<bool>(&node.data);
    if (!value)
    {
        FailExpected("a bool");
        return false;
    }
    out = *value;
    return true;
}

// Takes whole numbers only: 3.0 is stored as a double and ends in "expected an integer". `out` is
// written only on success, so a default set by the caller survives a failure.
bool Reader::ReadInt64(std::int64_t& out, std::int64_t min, std::int64_t max)
{
    if (_impl->failed)
        return false;
    const Node& node = _impl->Current();
    if (const auto* unsignedValue = std::get_if<std::uint64_t>(&node.data))
    {
        const auto value = *unsignedValue;
        // A negative `max` is tested first, because cast to unsigned, -1 would become the largest
        // value and let everything through. Passing this test also means that the value fits a
        // signed 64-bit integer.
        if (max < 0 || value > static_cast<std::uint64_t>(max))
        {
            Fail("integer " + std::to_string(value) + " out of range");
            return false;
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (const auto* signedValue = std::get_if<std::int64_t>(&node.data))
    {
        const auto value = *signedValue;
        if (value < min || value > max)
        {
            Fail("integer " + std::to_string(value) + " out of range");
            return false;
        }
        out = value;
        return true;
    }
    FailExpected("an integer");
    return false;
}

bool Reader::ReadUint64(std::uint64_t& out, std::uint64_t max)
{
    if (_impl->failed)
        return false;
    const Node& node = _impl->Current();
    if (const auto* unsignedValue = std::get_if<std::uint64_t>(&node.data))
    {
        const auto value = *unsignedValue;
        if (value > max)
        {
            Fail("integer " + std::to_string(value) + " out of range");
            return false;
        }
        out = value;
        return true;
    }
    if (const auto* signedValue = std::get_if<std::int64_t>(&node.data))
    {
        // Only the text's non-negative numbers are unsigned; a signed one is refused as before.
        Fail("integer " + std::to_string(*signedValue) + " out of range");
        return false;
    }
    FailExpected("an integer");
    return false;
}

// Accepts all three number forms, so a 3 in the text reads as 3.0. Whole numbers beyond 2^53 may
// be rounded to the nearest double.
bool Reader::ReadDouble(double& out)
{
    if (_impl->failed)
        return false;
    const Node& node = _impl->Current();
    if (const auto* value = std::get_if<double>(&node.data))
        out = *value;
    else if (const auto* signedValue = std::get_if<std::int64_t>(&node.data))
        out = static_cast<double>(*signedValue);
    else if (const auto* unsignedValue = std::get_if<std::uint64_t>(&node.data))
        out = static_cast<double>(*unsignedValue);
    else
    {
        FailExpected("a number");
        return false;
    }
    return true;
}

bool Reader::ReadFloat(float& out)
{
    double value = 0;
    if (!ReadDouble(value))
        return false;
    // Checked before the cast, since converting a double outside float's range is undefined. 1e39
    // is refused, while a tiny 1e-50 passes and becomes 0.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        Fail("number out of range for a float");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool Reader::ReadString(std::string& out)
{
    if (_impl->failed)
        return false;
    const Node& node = _impl->Current();
    const auto* value = std::get_if<std::string>(&node.data);
    if (!value)
    {
        FailExpected("a string");
        return false;
    }
    out = *value;
    return true;
}

// Takes the current node whatever its kind, so it adds no error of its own. After an earlier
// failure `out` keeps its old value.
void Reader::ReadValue(Value& out)
{
    if (_impl->failed)
        return;
    out = ValueAccess::Make(_impl->Current());
}

// Builds texts such as "expected a string at $.items[2].id, found an integer". It passes the
// finished text to Impl::Fail, because Reader::Fail would add the path a second time.
void Reader::FailExpected(std::string_view what)
{
    std::string message = "expected ";
    message.append(what);
    message += " at ";
    message += _impl->Path();
    message += ", found ";
    message += KindName(Current());
    _impl->Fail(std::move(message));
}

// Adds the path itself, so `message` should hold only the reason.
void Reader::Fail(std::string_view message)
{
    std::string text(message);
    text += " at ";
    text += _impl->Path();
    _impl->Fail(std::move(text));
}

} // namespace engine::json
