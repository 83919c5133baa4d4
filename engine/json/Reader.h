#pragma once

#include "engine/json/ParseOptions.h"
#include "engine/json/ParseResult.h"
#include "engine/json/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::json
{

// A cursor over one parsed JSON value (what FromJson drives; also the tool of a Codec). Enter and
// Leave move it into members and elements; the Read calls check the kind of the current value and,
// when it is wrong, record an error naming the path ("$.user.age") and stop: after the first
// failure every call does nothing and reports failure.
class Reader final
{
public:
    // Parses the text; a text that does not parse leaves the reader failed.
    explicit Reader(std::string_view text, const ParseOptions& options = {});
    // Reads a value in place; it must outlive the reader.
    explicit Reader(const Value& root);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Failed() const;
    const std::string& Error() const;
    ParseResult Result() const;

    Value::Kind Current() const;
    bool IsNull() const { return Current() == Value::Kind::Null; }

    // Steps into a member of the current object; false (and no step) when it has none of that name.
    bool Enter(std::string_view key);
    // Steps into the index-th element of the current array or the index-th member of the current
    // object (in order); false when out of range.
    bool EnterIndex(std::size_t index);
    // The name of the index-th member of the current object; empty when there is none.
    std::string_view KeyAt(std::size_t index) const;
    // Steps back out of the last Enter or EnterIndex that succeeded.
    void Leave();
    // Elements of the current array or members of the current object; 0 otherwise.
    std::size_t Size() const;

    // Check the kind of the current value; on a mismatch the reader fails.
    bool ExpectObject();
    bool ExpectArray();

    // On a mismatch (or a number outside the range) the reader fails and `out` is untouched.
    bool ReadBool(bool& out);
    bool ReadInt64(std::int64_t& out, std::int64_t min, std::int64_t max);
    bool ReadUint64(std::uint64_t& out, std::uint64_t max);
    // Whole numbers are accepted too.
    bool ReadDouble(double& out);
    bool ReadFloat(float& out);
    bool ReadString(std::string& out);
    // Any kind, null included.
    void ReadValue(Value& out);

    // "expected <what> at <path>, found <kind>".
    void FailExpected(std::string_view what);
    // "<message> at <path>", for a Codec that rejects a value of the right kind.
    void Fail(std::string_view message);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::json
