/*
 * Writes doubles and 64-bit integers with each culture's separators, then parses such text back. A
 * format is a letter with an optional digit count: N groups the digits, F does not, D pads with
 * zeros and G writes the short form. Integers have their own entry point because a double cannot
 * hold all of their digits.
 */
#include "engine/culture/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Culture;

// The narrow no-break space that French puts between groups. Keeping it a separate literal
// matters: in one literal, the digits of 345 would be read as part of the last hex escape.
#define NNBSP "\xE2\x80\xAF"

TEST(CultureNumbers, FormatsPerCulture)
{
    struct Case
    {
        const char* culture;
        double value;
        const char* format;
        const char* expected;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2. A carry can add a group, 999.5 to 1,000. N and F without a count mean two
    // decimals, and an unknown format is treated like G.
    const Case cases[] = {
        {"en-US", 12345, "N0", "12,345"},
        {"en-US", 1234567.891, "N", "1,234,567.89"},
        {"en-US", 1234.25, "N1", "1,234.3"},
        {"en-US", 2.5, "N0", "3"},
        {"en-US", 3.5, "N0", "4"},
        {"en-US", -2.5, "N0", "-3"},
        {"en-US", 0.125, "N2", "0.13"},
        {"en-US", 999.5, "N0", "1,000"},
        {"en-US", 1234.5, "F2", "1234.50"},
        {"en-US", 1234.5, "F", "1234.50"},
        {"en-US", 0.123456789012, "N10", "0.1234567890"},
        {"en-US", 5, "D2", "05"},
        {"en-US", 1.5, "G", "1.5"},
        {"en-US", 12345, "G", "12345"},
        {"en-US", 0.1, "", "0.1"},
        {"en-US", 1e20, "G", "1E+20"},
        {"en-US", 0.00001, "G", "1E-05"},
        {"en-US", 1.5, "bogus", "1.5"},
        {"de-DE", 12345, "N0", "12.345"},
        {"de-DE", 1234.5, "N", "1.234,50"},
        {"de-DE", 1234.5, "F2", "1234,50"},
        {"de-DE", 1.5, "G", "1,5"},
        {"fr-FR", 12345, "N0", "12" NNBSP "345"},
        {"fr-FR", 1234567.5, "N", "1" NNBSP "234" NNBSP "567,50"},
        // Four-digit numbers are grouped even where the locale would not group them by default.
        {"es-ES", 1234, "N0", "1.234"},
        {"", 12345.5, "N0", "12,346"},
        {"", 12345.5, "G", "12345.5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.value << " " << c.format);
        EXPECT_EQ(Culture::Get(c.culture).FormatNumber(c.value, c.format), c.expected);
    }
}

TEST(CultureNumbers, IntegersKeepEveryDigit)
{
    const Culture english = Culture::Get("en-US");
    // This is 2 to the power 53, plus 1, the first positive integer a double cannot hold; a detour
    // through double would end in 992.
    EXPECT_EQ(english.FormatInteger(9007199254740993, "N0"), "9,007,199,254,740,993");
    // The magnitude of INT64_MIN is one more than INT64_MAX, so the sign cannot be removed by
    // plain negation.
    EXPECT_EQ(english.FormatInteger(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(english.FormatInteger(INT64_MIN, "G"), "-9223372036854775808");
    // The count in D is a minimum of digits without the sign: -5 becomes -05, and 123 is not cut.
    EXPECT_EQ(english.FormatInteger(-5, "D2"), "-05");
    EXPECT_EQ(english.FormatInteger(123, "D2"), "123");
    EXPECT_EQ(english.FormatInteger(7, "N"), "7.00");
    EXPECT_EQ(Culture::Get("fr-FR").FormatInteger(1234, "N0"), "1" NNBSP "234");
}

TEST(CultureNumbers, NonFiniteValuesDoNotBreakFormatting)
{
    const Culture english = Culture::Get("en-US");
    EXPECT_EQ(english.FormatNumber(std::nan(""), "N0"), "NaN");
    EXPECT_EQ(english.FormatNumber(std::numeric_limits<double>::infinity(), "N0"), "Infinity");
    EXPECT_EQ(english.FormatNumber(1e300, "N0").size(), 401u); // 301 digits and 100 separators
}

TEST(CultureNumbers, PermissiveParsing)
{
    const Culture& invariant = Culture::Invariant();
    EXPECT_EQ(invariant.TryParseInteger(" 1,234 "), 1234);
    EXPECT_EQ(invariant.TryParseInteger("+5"), 5);
    EXPECT_EQ(invariant.TryParseInteger("-7"), -7);
    EXPECT_EQ(invariant.TryParseInteger("9223372036854775807"), INT64_MAX);
    // The value one above INT64_MAX must be refused, not wrapped. A group separator needs a digit
    // before it, and a sign needs digits after it.
    for (const char* bad : {"", " ", "abc", "12a", "1.5", "9223372036854775808", "--1", ",12", "+"})
        EXPECT_FALSE(invariant.TryParseInteger(bad).has_value()) << bad;

    EXPECT_EQ(Culture::Get("de-DE").TryParseInteger("1.234"), 1234);
    EXPECT_EQ(Culture::Get("fr-FR").TryParseInteger("12" NNBSP "345"), 12345);
    // An ordinary space, the one on a keyboard, is accepted in place of the narrow one.
    EXPECT_EQ(Culture::Get("fr-FR").TryParseInteger("12 345"), 12345);
    EXPECT_DOUBLE_EQ(*Culture::Get("de-DE").TryParseNumber("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(*invariant.TryParseNumber("-1.5e3"), -1500.0);
    EXPECT_FALSE(invariant.TryParseNumber("1.5e").has_value());
    EXPECT_FALSE(invariant.TryParseNumber("1.2.3").has_value());
    // Numbers read back what FormatNumber wrote.
    const Culture french = Culture::Get("fr-FR");
    // Two decimals hold 1234567.25 in full, so writing it with "N" loses nothing.
    EXPECT_DOUBLE_EQ(*french.TryParseNumber(french.FormatNumber(1234567.25, "N")), 1234567.25);
}
