#include "engine/culture/Culture.h"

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
