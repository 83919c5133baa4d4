#include "engine/json/Writer.h"
#include "engine/json/detail/Node.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine::json
{

using detail::Node;
using detail::ValueAccess;

// The text is written as the calls come; no tree is built. A container that is still open when the
// text is asked for is shown closed.
struct Writer::Impl
{
    struct Open
    {
        bool object;
        bool empty = true;
        std::size_t textStart = 0; // where its '{' or '[' is in `text`
        std::size_t firstName = 0; // its first entry in `names`
    };

    // Room for a typical record or request body at once, instead of growing from the short-string
    // buffer through several copies.
    Impl() { text.reserve(256); }

    std::string text;
    bool hasRoot = false;
    std::vector<Open> open; // innermost last
    std::string pendingKey;
    bool hasKey = false;
    // The written member names of the open objects (offset and length of their quoted form in
    // `text`), so that a name written twice in one object can be merged when it closes.
    std::vector<std::pair<std::size_t, std::size_t>> names;

    // Writes what goes before the next value (a comma, the member name); false when the value has
    // no place (a second top-level value, a value in an object without a Key) and must be dropped.
    bool Place()
    {
        if (open.empty())
        {
            if (hasRoot)
                return false;
            hasRoot = true;
            return true;
        }
        Open& container = open.back();
        if (container.object)
        {
            if (!hasKey)
                return false;
            hasKey = false;
            if (!container.empty)
                text += ',';
            container.empty = false;
            const std::size_t at = text.size();
            detail::AppendString(text, pendingKey);
            names.emplace_back(at, text.size() - at);
            text += ':';
            return true;
        }
        if (!container.empty)
            text += ',';
        container.empty = false;
        return true;
    }

    void Begin(bool object)
    {
        if (!Place())
            return;
        open.push_back({object, true, text.size(), names.size()});
        text += object ? '{' : '[';
    }

    void Close(bool object)
    {
        if (open.empty() || open.back().object != object)
            return;
        text += object ? '}' : ']';
        if (object)
            MergeRepeatedNames();
        open.pop_back();
        hasKey = false;
    }

    // A name written twice in one object leaves one member, in the place of the first with the
    // value of the last, as assigning members one after another does. Writers of records never
    // repeat a name, so this only costs the check.
    void MergeRepeatedNames()
    {
        const Open& closing = open.back();
        const bool repeated = HasRepeatedNameIn(closing, names.size());
        names.resize(closing.firstName);
        if (!repeated)
            return;
        // The object's text reads back into a tree that merges the names the same way.
        Node merged;
        const std::string_view written = std::string_view(text).substr(closing.textStart);
        if (!detail::ParseNode(written, {}, merged).ok)
            return; // nested too deep to read back: left as written
        text.resize(closing.textStart);
        detail::AppendNode(text, merged);
    }

    bool HasRepeatedNameIn(const Open& object, std::size_t endName) const
    {
        return detail::HasRepeatedName(endName - object.firstName,
                                       [&](std::size_t i)
                                       {
                                           return std::string_view(text).substr(
                                               names[object.firstName + i].first,
                                               names[object.firstName + i].second);
                                       });
    }

    std::string Closed() const
    {
        if (!hasRoot)
            return "null";
        std::string closed = text;
        bool repeated = false;
        for (std::size_t k = open.size(); k-- > 0;)
        {
            closed += open[k].object ? '}' : ']';
            if (open[k].object)
                repeated = repeated || HasRepeatedNameIn(open[k], k + 1 < open.size() ? open[k + 1].firstName
                                                                                      : names.size());
        }
        if (repeated)
        {
            // Objects still open merge their names as closed ones do.
            Node merged;
            if (detail::ParseNode(closed, {}, merged).ok)
            {
                closed.clear();
                detail::AppendNode(closed, merged);
            }
        }
        return closed;
    }
};

Writer::Writer() : _impl(std::make_unique<Impl>()) {}
Writer::~Writer() = default;

void Writer::BeginObject()
{
    _impl->Begin(true);
}

void Writer::EndObject()
{
    _impl->Close(true);
}

void Writer::Key(std::string_view key)
{
    if (_impl->open.empty() || !_impl->open.back().object)
        return;
    _impl->pendingKey.assign(key);
    _impl->hasKey = true;
}

void Writer::BeginArray()
{
    _impl->Begin(false);
}

void Writer::EndArray()
{
    _impl->Close(false);
}

void Writer::Null()
{
    if (_impl->Place())
        _impl->text += "null";
}

void Writer::Bool(bool value)
{
    if (_impl->Place())
        _impl->text += value ? "true" : "false";
}

void Writer::Int(std::int64_t value)
{
    if (_impl->Place())
        detail::AppendInt(_impl->text, value);
}

void Writer::Uint(std::uint64_t value)
{
    if (_impl->Place())
        detail::AppendUint(_impl->text, value);
}

void Writer::Float(float value)
{
    if (!std::isfinite(value))
    {
        Null();
        return;
    }
    // Shortest digits for the float, read back as the double nearest to them, so that the double
    // printing shows those digits.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    std::from_chars(buffer, written.ptr, widened);
    Double(widened);
}

void Writer::Double(double value)
{
    if (_impl->Place())
        detail::AppendDouble(_impl->text, value); // non-finite: null
}

void Writer::String(std::string_view value)
{
    if (_impl->Place())
        detail::AppendString(_impl->text, value);
}

void Writer::Raw(const Value& value)
{
    if (_impl->Place())
        detail::AppendNode(_impl->text, ValueAccess::Read(value));
}

std::string Writer::Dump() const
{
    return _impl->Closed();
}

std::string Writer::TakeText()
{
    std::string text = _impl->open.empty() && _impl->hasRoot ? std::move(_impl->text) : _impl->Closed();
    _impl = std::make_unique<Impl>();
    return text;
}

Value Writer::TakeValue()
{
    Node node;
    if (_impl->hasRoot)
        detail::ParseNode(_impl->Closed(), {}, node); // the writer's own text always reads back
    _impl = std::make_unique<Impl>();
    return ValueAccess::Make(std::move(node));
}

} // namespace engine::json
