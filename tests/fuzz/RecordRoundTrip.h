#pragma once

#include "tests/fuzz/FuzzCheck.h"

#include "engine/json/Record.h"

#include <string>
#include <string_view>

namespace fuzz
{

// A text that parses into R writes a record that reads back into one writing the same text: what is
// stored or echoed is what was read.
template <class R> void CheckRoundTrip(std::string_view text, const engine::json::ParseOptions& options = {})
{
    R first;
    if (!engine::json::FromJson(text, first, options))
        return;
    const std::string written = engine::json::ToJson(first);
    R second;
    const engine::json::ParseResult again = engine::json::FromJson(written, second);
    FUZZ_CHECK(again, "a written record does not parse: " + again.error);
    FUZZ_CHECK(engine::json::ToJson(second) == written, "a record read back writes another text");
}

} // namespace fuzz
