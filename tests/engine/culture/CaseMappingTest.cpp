#include "engine/culture/Culture.h"
#include "engine/culture/CultureData.h"

#include <gtest/gtest.h>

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
