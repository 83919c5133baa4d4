#include "tests/fuzz/FuzzCheck.h"

#include "engine/regex/Regex.h"
#include "engine/text/Utf8.h"

// A pattern and a subject (split at the first zero byte): any pattern compiles or is refused, every
// search ends within its budget, and an escaped text matches exactly itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using engine::Regex;
    const std::string_view text = fuzz::Text(data, size);
    const std::size_t split = text.find('\0');
    const std::string_view pattern = text.substr(0, split);
    const std::string_view subject = split == std::string_view::npos ? text : text.substr(split + 1);

    Regex::Options options;
    options.matchLimit = 100'000;
    options.depthLimit = 10'000;
    const Regex regex(pattern, options);
    if (regex.IsValid())
    {
        regex.Matches(subject);
        regex.Replace(subject, "<$0>");
        regex.Split(subject);
    }

    // Patterns and subjects are UTF-8: an ill-formed one is refused, not matched.
    if (engine::text::Utf8::Encode(engine::text::Utf8::Decode(subject)) != subject)
        return 0;
    const Regex literal(Regex::Escape(subject));
    FUZZ_CHECK(literal.IsValid(), "an escaped text does not compile: " + literal.Error());
    const auto match = literal.Match(subject);
    FUZZ_CHECK(match.Success() && match.match.Offset() == 0 && match.match.Length() == subject.size(),
               "an escaped text does not match exactly itself");
    return 0;
}
