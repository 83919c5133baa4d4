#pragma once

#include "engine/json/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::json
{

// Builds one JSON value from a stream of calls (what ToJson drives; also the tool of a Codec).
// Inside an object every value must follow a Key. Calls that break the nesting are ignored rather
// than trusted, so a faulty Codec produces wrong JSON, never a crash.
class Writer final
{
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void BeginObject();
    void EndObject();
    void Key(std::string_view key);
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Uint(std::uint64_t value);
    // Written with the fewest digits that read back as the same float (0.1f is 0.1, not
    // 0.100000001490116). Infinities and NaN have no JSON form and are written as null.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    void Raw(const Value& value);

    // Compact text of what was written so far: no white space, members in the order written.
    std::string Dump() const;
    // The same text moved out; the writer starts over empty.
    std::string TakeText();
    Value TakeValue();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::json
