#include "engine/culture/Culture.h"
#include "engine/culture/CultureData.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>

using engine::Culture;

TEST(CultureCase, UpperAndLowerFollowTheLanguage)
{
    EXPECT_EQ(Culture::Get("de-DE").ToUpper("straße"), "STRASSE");
    EXPECT_EQ(Culture::Get("en-US").ToUpper("i"), "I");
    EXPECT_EQ(Culture::Get("tr-TR").ToUpper("i"), "\xC4\xB0");   // dotted capital I
    EXPECT_EQ(Culture::Get("tr-TR").ToLower("I"), "\xC4\xB1");   // dotless small i
    EXPECT_EQ(Culture::Get("fr-FR").ToLower("ÉCOLE À"), "école à");
    EXPECT_EQ(Culture::Invariant().ToUpper("abc123"), "ABC123");
}

TEST(CultureCase, TitleCaseKeepsAcronyms)
{
    const Culture english = Culture::Get("en-US");
    EXPECT_EQ(english.ToTitleCase("hello wORLD from NASA"), "Hello World From NASA");
    EXPECT_EQ(english.ToTitleCase("it's a 3rd-rate élan"), "It's A 3Rd-Rate Élan");
    EXPECT_EQ(english.ToTitleCase(""), "");
    EXPECT_EQ(english.ToTitleCase("  spaced  out "), "  Spaced  Out ");
}

TEST(CultureCase, CapitalizeFirst)
{
    const Culture english = Culture::Get("en-US");
    EXPECT_EQ(english.CapitalizeFirst("mcDONALD"), "Mcdonald");
    EXPECT_EQ(english.CapitalizeFirst("émile"), "Émile");
    EXPECT_EQ(english.CapitalizeFirst(""), "");
}

TEST(CultureCase, InvalidUtf8IsReplacedNotFatal)
{
    const std::string upper = Culture::Get("en-US").ToUpper("a\xff" "b");
    EXPECT_EQ(upper, "A\xEF\xBF\xBD" "B");
    EXPECT_FALSE(Culture::Get("en-US").ToTitleCase("\xc3").empty());
}

// Folding (the date reader's comparisons of month and day names): every ASCII character folds as
// Unicode folds it, and text beyond ASCII still goes through full folding.
TEST(CultureCase, FoldingMatchesUnicodeForAsciiAndBeyond)
{
    std::string ascii;
    std::string expected;
    for (int c = 1; c < 0x80; ++c)
    {
        ascii += static_cast<char>(c);
        expected += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    EXPECT_EQ(engine::FoldCase(ascii), expected);
    EXPECT_EQ(engine::FoldCase("MÄRZ"), "märz");
    EXPECT_EQ(engine::FoldCase("Straße"), "strasse");
}

// ASCII text is mapped without ICU where the language has no rules of its own for it: the result
// must be ICU's in every language, those with case rules of their own among them.
TEST(CultureCase, AsciiMapsAsIcuDoes)
{
    const char* const texts[] = {"Istanbul IS big", "MiXeD case 123 !?~", "", "i", "I", "iIıİ"};
    for (const char* tag : {"en-US", "", "tr-TR", "az-Latn-AZ", "tur", "lt-LT", "el-GR", "nl-NL", "hy-AM", "de-DE"})
    {
        SCOPED_TRACE(tag);
        const Culture culture = Culture::Get(tag);
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = *tag ? icu::Locale::forLanguageTag(tag, status) : icu::Locale("en");
        for (const char* text : texts)
        {
            SCOPED_TRACE(text);
            std::string upper, lower;
            icu::UnicodeString::fromUTF8(text).toUpper(locale).toUTF8String(upper);
            icu::UnicodeString::fromUTF8(text).toLower(locale).toUTF8String(lower);
            EXPECT_EQ(culture.ToUpper(text), upper);
            EXPECT_EQ(culture.ToLower(text), lower);
        }
    }
}
