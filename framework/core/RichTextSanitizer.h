#pragma once

// Strips the rich-text markup of the text renderer from a text (so it can be spoken or shown plain)
// and turns escape sequences back into the characters they stand for. Tag names match exactly and
// case-sensitively: "<B>" is not the bold tag and stays.

#include <array>
#include <string>
#include <string_view>

namespace qor::Utils
{

class RichTextSanitizer final
{
public:
    RichTextSanitizer() = delete;

    // Plain tags, removed as "<tag>" and "</tag>".
    static const std::array<std::string_view, 9> RichTextTags;
    // Valued tags, removed as "<tag=...>" and "</tag>". "size" appears twice; the second pass finds
    // nothing left, which is harmless.
    static const std::array<std::string_view, 27> RichTextDynamicTags;

    // Every valued tag, then every plain tag, then the escape sequences.
    static std::string SanitizeText(std::string_view input);
    // Removes each "<tag=" up to and including the next ">", then every "</tag>". An opening tag cut
    // off before its ">" stops the removal and stays, with the rest of the text, as it is.
    static std::string RemoveRichTextDynamicTags(std::string_view input, std::string_view tag);
    // Removes every "<tag>" (only when `isOpenTag`) and then every "</tag>".
    static std::string RemoveRichTextTags(std::string_view input, std::string_view tag, bool isOpenTag = true);
    // "\n", "\t", "\r", "\f", "\v", "\a", "\b", "\e", "\\", "\xHH", "\uHHHH" and a backslash before any
    // other punctuation become the characters they stand for. A backslash before a letter or digit
    // that names no escape, a cut-off "\x"/"\u" and a lone backslash at the end are left as written.
    static std::string RemoveEscapeCharacters(std::string_view input);
    // Outside text made safe to put into rich text: every "<" is wrapped as "<noparse><</noparse>",
    // so the text shows as written and can open no tag (no link, no colour, no size).
    static std::string EscapeMarkup(std::string_view input);
};

} // namespace qor::Utils
