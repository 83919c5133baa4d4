/*
 * Writes fixed moments through several cultures, by standard letter and by custom pattern, then
 * reads text back by three routes: lenient parsing, the ISO 8601 form and exact patterns. Most
 * tests share one constant moment and run tables of cases, with the culture and text traced so
 * that a failure names its row. Two tests change process-wide state, the clock and the current
 * culture, and put the old value back at the end, because later tests in the same process would
 * otherwise see it.
 */
#include "engine/culture/Culture.h"

#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

using engine::Culture;
using engine::DateTime;

namespace
{

// U+202F, written apart so that it cannot swallow a following hex digit.
#define NNBSP "\xE2\x80\xAF"

// Friday, 4:05:09 PM. The day is above 12, so day and month cannot be swapped unnoticed; month,
// minute and second have one digit, which shows padding (3 or 03); hour 16 tells the 12-hour clock
// from the 24-hour one.
const DateTime Afternoon(2025, 3, 21, 16, 5, 9);

} // namespace

TEST(CultureDates, StandardPatternsPerCulture)
{
    struct Case
    {
        const char* culture;
        const char* shortDate;
        const char* longDate;
        const char* shortTime;
        const char* general;
        const char* longDateText;
    };
    // The patterns are checked as well as the text they give, since a wrong pattern can still
    // write this one date correctly: on the 21st, d and dd look the same.
    const Case cases[] = {
        {"en-US", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "3/21/2025 4:05:09 PM", "Friday, March 21, 2025"},
        {"de-DE", "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "21.03.2025 16:05:09", "Freitag, 21. März 2025"},
        {"fr-FR", "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "21/03/2025 16:05:09", "vendredi 21 mars 2025"},
        {"", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "03/21/2025 16:05:09", "Friday, 21 March 2025"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.culture);
        const Culture culture = Culture::Get(c.culture);
        EXPECT_EQ(culture.ShortDatePattern(), c.shortDate);
        EXPECT_EQ(culture.LongDatePattern(), c.longDate);
        EXPECT_EQ(culture.ShortTimePattern(), c.shortTime);
        // Without a format the result must equal "G": the short date, then the time with seconds,
        // as in 3/21/2025 4:05:09 PM.
        EXPECT_EQ(culture.Format(Afternoon), c.general);
        EXPECT_EQ(culture.Format(Afternoon, "G"), c.general);
        EXPECT_EQ(culture.Format(Afternoon, "D"), c.longDateText);
    }
    EXPECT_EQ(Culture::Invariant().GeneralPattern(), "MM/dd/yyyy HH:mm:ss");
    EXPECT_TRUE(Culture::Invariant().IsInvariant());
    EXPECT_EQ(Culture::Get("de_DE"), Culture::Get("de-DE")); // one shared set of data per name
}

TEST(CultureDates, CustomPatterns)
{
    struct Case
    {
        const char* culture;
        const char* format;
        const char* expected;
    };
    // Text in quotes and characters after a backslash are copied as they stand, so \d\a\y gives
    // "day" and not a day number. The percent sign is not written: "%d" gives 21. A single t keeps
    // just the first letter of the designator, P for PM.
    const Case cases[] = {
        {"en-US", "yyyy/MM/dd", "2025/03/21"},
        {"en-US", "MM/dd/yyyy", "03/21/2025"},
        {"en-US", "MM-dd-yyyy", "03-21-2025"},
        {"en-US", "yyyy-MM-dd", "2025-03-21"},
        {"en-US", "dddd, MMMM d", "Friday, March 21"},
        {"en-US", ", yyyy", ", 2025"},
        {"en-US", "M/d/yyyy", "3/21/2025"},
        {"en-US", "HH:mm:ss", "16:05:09"},
        {"en-US", "h:mm tt", "4:05 PM"},
        {"en-US", "hh:mm t", "04:05 P"},
        {"en-US", "ddd, MMM d yy", "Fri, Mar 21 25"},
        {"en-US", "'Day' d 'of' MMMM", "Day 21 of March"},
        {"en-US", "\\d\\a\\y %d", "day 21"},
        {"", "hh:mm tt", "04:05 PM"},
        {"", "MM/dd/yyyy HH:mm:ss", "03/21/2025 16:05:09"},
        // '/' is the culture's date separator, as in every custom pattern.
        {"de-DE", "yyyy/MM/dd", "2025.03.21"},
        {"de-DE", "yyyy-MM-dd", "2025-03-21"},
        {"de-DE", "dddd, MMMM d", "Freitag, März 21"},
        {"de-DE", "MMMM", "März"},
        {"fr-FR", "dddd, MMMM d", "vendredi, mars 21"},
        {"fr-FR", "yyyy/MM/dd", "2025/03/21"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.format);
        EXPECT_EQ(Culture::Get(c.culture).Format(Afternoon, c.format), c.expected);
    }
}

// On the 12-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM, so neither a plain
// remainder by 12, which gives 0, nor the hour itself would do. A DateTime made from a date alone
// is midnight, which the invariant culture writes as 00:00:00.
TEST(CultureDates, HoursAtTheEdgesOfTheDay)
{
    const Culture english = Culture::Get("en-US");
    EXPECT_EQ(english.Format(DateTime(2025, 1, 1, 0, 0, 0), "h:mm tt"), "12:00 AM");
    EXPECT_EQ(english.Format(DateTime(2025, 1, 1, 12, 0, 0), "h:mm tt"), "12:00 PM");
    EXPECT_EQ(english.Format(DateTime(2025, 1, 1, 23, 59, 0), "h:mm tt"), "11:59 PM");
    EXPECT_EQ(Culture::Invariant().Format(DateTime(2026, 12, 20), "G"), "12/20/2026 00:00:00");
}

TEST(CultureDates, SortableAndRoundTripForms)
{
    // 250 milliseconds are 2,500,000 ticks of 100 nanoseconds, hence the seven digits .2500000 in
    // "o". German is used because its own date separator is a dot: "s", "u" and "o" must keep
    // their hyphens in every culture.
    const DateTime utc(2025, 3, 21, 16, 0, 0, 250, DateTime::Kind::Utc);
    const Culture german = Culture::Get("de-DE");
    EXPECT_EQ(german.Format(utc, "s"), "2025-03-21T16:00:00");
    EXPECT_EQ(german.Format(utc, "u"), "2025-03-21 16:00:00Z");
    EXPECT_EQ(german.Format(utc, "o"), "2025-03-21T16:00:00.2500000Z");
    EXPECT_EQ(german.Format(utc, "HH:mm:ss.fff"), "16:00:00.250");
    // F drops trailing zeros where f keeps them: five places of .25000 come out as .25, while fff
    // above writes .250.
    EXPECT_EQ(german.Format(utc, "ss.FFFFF"), "00.25");
}

TEST(CultureDates, NamesFromTheLocaleData)
{
    const Culture french = Culture::Get("fr-FR");
    EXPECT_EQ(french.MonthName(3), "mars");
    EXPECT_EQ(french.DayName(DateTime::Weekday::Sunday), "dimanche");
    // A month number out of range gives an empty name, not an error.
    EXPECT_EQ(french.MonthName(13), "");
    // Inflected month names where a day number stands beside the month.
    const Culture polish = Culture::Get("pl-PL");
    EXPECT_EQ(polish.Format(Afternoon, "d MMMM"), "21 marca");
    EXPECT_EQ(polish.Format(Afternoon, "MMMM"), "marzec");
}

// Formats a moment, parses the text with the same culture and expects whatever the format kept.
// Formats that leave out the time come back as midnight, and "g", which has no seconds, as
// 16:05:00.
TEST(CultureDates, ParsesWhatTheCultureWrites)
{
    for (const char* name : {"en-US", "de-DE", "fr-FR", "es-ES", "ja-JP", "hu-HU", "ru-RU", ""})
    {
        SCOPED_TRACE(name);
        const Culture culture = Culture::Get(name);
        for (const char* format : {"d", "G", "g", "D", "F", "yyyy/MM/dd", "s"})
        {
            SCOPED_TRACE(format);
            // Long dates of languages that write no spaces between words are not read.
            if (std::string_view(name) == "ja-JP" && (*format == 'D' || *format == 'F'))
                continue;
            const std::string text = culture.Format(Afternoon, format);
            const auto parsed = culture.TryParseDateTime(text);
            ASSERT_TRUE(parsed.has_value()) << text;
            // The string_view wrappers make these comparisons of text; two const char pointers
            // would be compared by address.
            const bool withSeconds = std::string_view(format) == "G" || std::string_view(format) == "F" ||
                                     std::string_view(format) == "s";
            const bool withTime = withSeconds || std::string_view(format) == "g";
            const DateTime expected = withSeconds ? Afternoon
                                      : withTime  ? DateTime(2025, 3, 21, 16, 5, 0)
                                                  : DateTime(2025, 3, 21);
            EXPECT_EQ(*parsed, expected) << text;
        }
    }
}

TEST(CultureDates, LenientParsing)
{
    struct Case
    {
        const char* culture;
        const char* text;
        DateTime expected;
    };
    // Two-digit years fall into different centuries: 25 reads as 2025 but 50 as 1950. A leading
    // four-digit number is the year, whatever the culture's order. Hyphens pass for slashes, "pm"
    // may be in lower case, outer spaces are ignored, and weekday names, commas and the Spanish
    // "de" may stand between the parts.
    const Case cases[] = {
        {"en-US", "3/21/2025", DateTime(2025, 3, 21)},
        {"en-US", "03/21/2025 16:05:09", Afternoon},
        {"en-US", "3/21/2025 4:05:09 pm", Afternoon},
        {"en-US", "  3-21-2025  ", DateTime(2025, 3, 21)},
        {"en-US", "3/21/25", DateTime(2025, 3, 21)},
        {"en-US", "3/21/50", DateTime(1950, 3, 21)},
        {"en-US", "2025/03/21", DateTime(2025, 3, 21)},
        {"en-US", "2025-03-21 16:05:09", Afternoon},
        {"en-US", "March 21, 2025", DateTime(2025, 3, 21)},
        {"en-US", "Friday, 21 Mar 2025 16:05:09", Afternoon},
        {"en-US", "12/20/2026 12:00:00 AM", DateTime(2026, 12, 20)},
        {"de-DE", "21.03.2025", DateTime(2025, 3, 21)},
        {"de-DE", "21.3.2025 16:05:09", Afternoon},
        {"de-DE", "21. März 2025", DateTime(2025, 3, 21)},
        // The invariant general form still reads when the culture's order cannot.
        {"de-DE", "12/20/2026 14:05:09", DateTime(2026, 12, 20, 14, 5, 9)},
        {"fr-FR", "21/03/2025 16:05", DateTime(2025, 3, 21, 16, 5, 0)},
        {"fr-FR", "vendredi 21 mars 2025", DateTime(2025, 3, 21)},
        {"es-ES", "21 de marzo de 2025", DateTime(2025, 3, 21)},
        {"", "12/20/2026 00:00:00", DateTime(2026, 12, 20)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.culture << " \"" << c.text << "\"");
        const auto parsed = Culture::Get(c.culture).TryParseDateTime(c.text);
        // ASSERT leaves the test at once, so the dereferences below are not reached with an empty
        // result.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
        // None of the texts names a zone, so the result must not claim to be UTC or local.
        EXPECT_EQ(parsed->GetKind(), DateTime::Kind::Unspecified);
    }
}

TEST(CultureDates, MissingPartsComeFromTheClock)
{
    // Noon UTC with an offset of minus five hours is 07:00 local time, still June 1, 2030. A date
    // without a year takes 2030 and starts at midnight, not at the clock's hour; a time without a
    // date takes June 1.
    auto clock = std::make_shared<engine::ManualClock>(DateTime(2030, 6, 1, 12, 0, 0, DateTime::Kind::Utc),
                                                       engine::TimeSpan(-5, 0, 0));
    auto previous = engine::Clock::Set(clock);
    const Culture english = Culture::Get("en-US");
    EXPECT_EQ(english.TryParseDateTime("3/21"), DateTime(2030, 3, 21));
    EXPECT_EQ(english.TryParseDateTime("March 21"), DateTime(2030, 3, 21));
    EXPECT_EQ(english.TryParseDateTime("4:05 PM"), DateTime(2030, 6, 1, 16, 5, 0));
    // The checks above are EXPECT, not ASSERT, so this line is reached even when one of them
    // fails, and the fixed clock does not leak into other tests.
    engine::Clock::Set(previous);
}

TEST(CultureDates, Iso8601KeepsTheZone)
{
    const Culture culture = Culture::Get("en-US");
    auto parsed = culture.TryParseDateTime("2025-03-21T16:00:00Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime(2025, 3, 21, 16, 0, 0));
    EXPECT_EQ(parsed->GetKind(), DateTime::Kind::Utc);

    parsed = culture.TryParseDateTime("2025-03-21T16:00:00.5+02:00");
    ASSERT_TRUE(parsed);
    // An offset is taken off to reach UTC: 16:00 at +02:00 is 14:00, and the fraction .5 is 500
    // milliseconds.
    EXPECT_EQ(*parsed, DateTime(2025, 3, 21, 14, 0, 0, 500));
    EXPECT_EQ(parsed->GetKind(), DateTime::Kind::Utc);

    parsed = culture.TryParseDateTime("2025-03-21T16:00:00.1234567891-0130");
    ASSERT_TRUE(parsed);
    // A negative offset moves the time forward, 16:00 at -0130 to 17:30, and the colon in the
    // offset is optional. A tick holds seven decimal places, so .1234567891 is cut to 1234567
    // ticks. Comparing Ticks shows a difference of a single one.
    EXPECT_EQ(parsed->Ticks(), DateTime(2025, 3, 21, 17, 30, 0).AddTicks(1234567).Ticks());

    parsed = culture.TryParseDateTime("2025-03-21T16:00:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->GetKind(), DateTime::Kind::Unspecified);
}

TEST(CultureDates, RejectsWhatIsNotADate)
{
    const Culture english = Culture::Get("en-US");
    // Every text must give an empty optional: values out of range (13/13, February 30, hour 25, 13
    // PM, an offset of 99 hours), a year too large for a number, leftovers after a complete date,
    // too few or too many parts, an unknown month name and bytes that are not UTF-8.
    for (const char* text : {"", "   ", "hello", "3", "13/13/2025", "2/30/2025", "3/21/2025 25:00", "3/21/2025 13:00 PM",
                             "3/21/2025 x", "3/21/2025;", "99999999999999/1/1", "2025-03-21T16:00:00+99:00", "Smarch 3, 2025",
                             "1/2/3/4", ":::", "\xff\xfe"})
    {
        EXPECT_FALSE(english.TryParseDateTime(text).has_value()) << text;
    }
}

// Here the text must fit the pattern character for character: MM wants two digits, so 1/2/2026
// fails, while M takes one. A trailing space or another separator also fails, as does a day the
// month does not have. Standard letters such as "G" work too.
TEST(CultureDates, ExactParsing)
{
    const Culture& invariant = Culture::Invariant();
    EXPECT_EQ(invariant.TryParseExact("12/20/2026", "MM/dd/yyyy"), DateTime(2026, 12, 20));
    EXPECT_FALSE(invariant.TryParseExact("1/2/2026", "MM/dd/yyyy"));
    EXPECT_FALSE(invariant.TryParseExact("12/20/2026 ", "MM/dd/yyyy"));
    EXPECT_FALSE(invariant.TryParseExact("02/30/2026", "MM/dd/yyyy"));
    EXPECT_FALSE(invariant.TryParseExact("12-20-2026", "MM/dd/yyyy"));
    EXPECT_EQ(invariant.TryParseExact("1/2/2026", "M/d/yyyy"), DateTime(2026, 1, 2));
    EXPECT_EQ(invariant.TryParseExact("12/20/2026 14:05:09", "G"), DateTime(2026, 12, 20, 14, 5, 9));
    EXPECT_EQ(invariant.TryParseExact("04:05 PM", "hh:mm tt")->Hour(), 16);
    EXPECT_EQ(Culture::Get("de-DE").TryParseExact("21. März 2025", "d. MMMM yyyy"), DateTime(2025, 3, 21));
    // The quoted T is literal text, and K reads the zone mark: Z makes the kind Utc.
    const auto zoned = invariant.TryParseExact("2025-03-21T16:00:00Z", "yyyy-MM-dd'T'HH:mm:ssK");
    ASSERT_TRUE(zoned);
    EXPECT_EQ(zoned->GetKind(), DateTime::Kind::Utc);
}

TEST(CultureDates, CurrentCultureIsProcessWide)
{
    // Holds only while no earlier test in the process has left another culture current.
    EXPECT_EQ(Culture::Current().Name(), "en-US");
    const Culture previous = Culture::Current();
    Culture::SetCurrent(Culture::Get("de-DE"));
    EXPECT_EQ(Culture::Current().ToShortDateString(Afternoon), "21.03.2025");
    Culture::SetCurrent(previous);
    EXPECT_EQ(Culture::Current().ToShortDateString(Afternoon), "3/21/2025");
}
