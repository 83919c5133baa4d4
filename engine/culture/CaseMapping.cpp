#include "engine/culture/Culture.h"

#include "engine/core/AsciiCase.h"
#include "engine/culture/CultureData.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace engine
{

namespace
{

icu::UnicodeString FromUtf8(std::string_view text)
{
    // Invalid UTF-8 becomes U+FFFD rather than failing.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool IsWordChar(UChar32 c)
{
    // Letters, combining marks and digits belong to a word; an apostrophe too, so that "it's" stays
    // one word.
    return u_isalnum(c) || u_getCombiningClass(c) != 0 || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0 || c == u'\'' ||
           c == 0x2019;
}

// ASCII text whose case maps letter by letter: outside Turkish and Azerbaijani (whose I and i pair
// with the dotless ı and the dotted İ), the Unicode case mapping of A-Z and a-z is the ASCII one,
// and no other ASCII character changes (the other languages with case rules of their own only
// treat letters and marks beyond ASCII differently).
bool MapsAsAscii(const CultureData& data, std::string_view text)
{
    const std::string_view locale = data.localeId;
    const std::string_view language = locale.substr(0, locale.find_first_of("_@"));
    if (language == "tr" || language == "az" || language == "tur" || language == "aze")
        return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::string Culture::ToUpper(std::string_view text) const
{
    if (MapsAsAscii(*_data, text))
    {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    icu::UnicodeString unicode = FromUtf8(text);
    unicode.toUpper(icu::Locale(_data->localeId.c_str()));
    return ToUtf8(unicode);
}

std::string Culture::ToLower(std::string_view text) const
{
    if (MapsAsAscii(*_data, text))
    {
        return ToLowerAscii(text);
    }
    icu::UnicodeString unicode = FromUtf8(text);
    unicode.toLower(icu::Locale(_data->localeId.c_str()));
    return ToUtf8(unicode);
}

bool Culture::EqualsIgnoringCase(std::string_view a, std::string_view b) const
{
    return ToLower(a) == ToLower(b);
}

std::string Culture::ToTitleCase(std::string_view text) const
{
    const icu::Locale locale(_data->localeId.c_str());
    const icu::UnicodeString source = FromUtf8(text);
    icu::UnicodeString out;
    int32_t i = 0;
    const int32_t length = source.length();
    while (i < length)
    {
        const UChar32 c = source.char32At(i);
        if (!IsWordChar(c))
        {
            out.append(c);
            i += U16_LENGTH(c);
            continue;
        }
        int32_t end = i;
        bool hasLower = false;
        while (end < length && IsWordChar(source.char32At(end)))
        {
            hasLower = hasLower || u_islower(source.char32At(end));
            end += U16_LENGTH(source.char32At(end));
        }
        icu::UnicodeString word(source, i, end - i);
        if (hasLower)
        {
            // The first letter (after any leading digits or apostrophes) goes to title case.
            int32_t letter = 0;
            while (letter < word.length() && !u_isalpha(word.char32At(letter)))
                letter += U16_LENGTH(word.char32At(letter));
            icu::UnicodeString head(word, 0, letter);
            icu::UnicodeString rest(word, letter);
            if (rest.length() > 0)
            {
                const UChar32 first = rest.char32At(0);
                icu::UnicodeString firstText(first);
                icu::UnicodeString tail(rest, U16_LENGTH(first));
                // Language rules (dotted capital I in Turkish) come with the locale-aware upper case;
                // title case differs from upper case only for a few digraphs.
                const UChar32 title = u_totitle(first);
                if (title != u_toupper(first))
                    firstText = icu::UnicodeString(title);
                else
                    firstText.toUpper(locale);
                tail.toLower(locale);
                rest = firstText + tail;
            }
            word = head + rest;
        }
        out += word;
        i = end;
    }
    return ToUtf8(out);
}

std::string Culture::CapitalizeFirst(std::string_view text) const
{
    const icu::Locale locale(_data->localeId.c_str());
    const icu::UnicodeString source = FromUtf8(text);
    if (source.length() == 0)
        return {};
    const UChar32 first = source.char32At(0);
    icu::UnicodeString head(first);
    icu::UnicodeString tail(source, U16_LENGTH(first));
    head.toUpper(locale);
    tail.toLower(locale);
    return ToUtf8(head + tail);
}

} // namespace engine
