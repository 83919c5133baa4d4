#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk
{

// One call made to an SDK stand-in: its name and its arguments in readable form.
struct SdkCall
{
    std::string name;
    std::vector<std::string> args;

    // "Name(arg1, arg2)"
    std::string Text() const;
};

// The calls made to one stand-in, in order. Keeps at most Capacity entries: in a long run of the app
// the oldest half is dropped when it fills, so that the log cannot grow without bound.
class CallLog
{
public:
    static constexpr std::size_t Capacity = 8192;

    void Record(std::string name, std::vector<std::string> args = {});
    void Clear() { _calls.clear(); }

    const std::vector<SdkCall>& Calls() const { return _calls; }
    bool Empty() const { return _calls.empty(); }
    std::size_t Size() const { return _calls.size(); }

    // The names of every call, in order.
    std::vector<std::string> Names() const;
    // Text() of every call, in order.
    std::vector<std::string> Lines() const;
    int Count(std::string_view name) const;
    bool Contains(std::string_view name) const { return Count(name) > 0; }
    // The latest call of that name, or nullptr.
    const SdkCall* Last(std::string_view name) const;

private:
    std::vector<SdkCall> _calls;
};

} // namespace engine::sdk
