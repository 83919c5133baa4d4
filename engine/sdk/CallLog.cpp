/*
 * Keeps a bounded list of calls, oldest first, and answers queries by scanning it. Record adds to
 * the list and the other methods read it in order, except Last, which walks backwards to find the
 * newest match.
 */
#include "engine/sdk/CallLog.h"

namespace engine::sdk
{

std::string SdkCall::Text() const
{
    std::string out = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (i > 0)
            out += ", ";
        out += args[i];
    }
    return out + ")";
}

void CallLog::Record(std::string name, std::vector<std::string> args)
{
    // A full log drops its oldest half in one erase, so that room isn't made anew on every call.
    if (_calls.size() >= Capacity)
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(Capacity / 2));
    _calls.push_back(SdkCall{std::move(name), std::move(args)});
}

std::vector<std::string> CallLog::Names() const
{
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const auto& call : _calls)
        names.push_back(call.name);
    return names;
}

std::vector<std::string> CallLog::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(_calls.size());
    for (const auto& call : _calls)
        lines.push_back(call.Text());
    return lines;
}

int CallLog::Count(std::string_view name) const
{
    int count = 0;
    for (const auto& call : _calls)
    {
        if (call.name == name)
            ++count;
    }
    return count;
}

const SdkCall* CallLog::Last(std::string_view name) const
{
    // The pointer returned refers into _calls, so a later Record can invalidate it.
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
    {
        if (it->name == name)
            return &*it;
    }
    return nullptr;
}

} // namespace engine::sdk
