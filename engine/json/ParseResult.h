#pragma once

#include <string>
#include <utility>

namespace engine::json
{

// The outcome of reading JSON text into a value. Parsing never throws: a text that does not parse,
// or a member of the wrong type, comes back here with `ok` false and an error that names the place.
struct ParseResult
{
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }

    static ParseResult Success() { return {}; }
    static ParseResult Failure(std::string message) { return {false, std::move(message)}; }
};

} // namespace engine::json
