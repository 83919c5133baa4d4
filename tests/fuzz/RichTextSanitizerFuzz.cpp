/*
 * Runs each sanitising function on the same arbitrary text and compares lengths only, so what
 * remains in the text is not checked here.
 */
#include "tests/fuzz/FuzzCheck.h"

#include "framework/core/RichTextSanitizer.h"

// Stripping markup and escapes never makes a text longer, whatever it holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using qor::Utils::RichTextSanitizer;
    const std::string_view text = fuzz::Text(data, size);
    FUZZ_CHECK(RichTextSanitizer::SanitizeText(text).size() <= size, "sanitising grew the text");
    FUZZ_CHECK(RichTextSanitizer::RemoveEscapeCharacters(text).size() <= size, "unescaping grew the text");
    // Each tag is removed from the original text, not from the previous result, so a failure
    // points to one tag alone.
    for (const std::string_view tag : RichTextSanitizer::RichTextTags)
        FUZZ_CHECK(RichTextSanitizer::RemoveRichTextTags(text, tag).size() <= size, "removing a tag grew the text");
    for (const std::string_view tag : RichTextSanitizer::RichTextDynamicTags)
        FUZZ_CHECK(RichTextSanitizer::RemoveRichTextDynamicTags(text, tag).size() <= size,
                   "removing a valued tag grew the text");
    return 0;
}
