// The cultures read their date patterns and names straight from ICU's locale data instead of making
// ICU's formatters and symbol objects; what they read must be what those would give, across
// calendars other than the Gregorian one, inherited data, hour-cycle and region overrides, and
// locales the data does not know.
#include "engine/culture/Culture.h"
#include "engine/culture/CultureData.h"

#include <gtest/gtest.h>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::IcuDateStyle;

// Locale tags: Gregorian and other calendars (Buddhist, Islamic, Persian, Japanese, Hebrew), by
// region, keyword or region keyword, and calendar keywords ICU maps to another kind or does not
// know; regions that inherit another region's data, a region or language the data lacks (their
// time patterns come from ICU's pattern generator), hour-cycle and region keywords, the root.
const char* const Tags[] = {
    "en-US", "en-GB", "de-DE", "de-AT", "fr-FR", "fr-CA", "pl-PL", "ru-RU", "ja-JP", "ja-JP-u-ca-japanese",
    "th-TH", "ar-SA", "ar-EG", "fa-IR", "he-IL-u-ca-hebrew", "zh-Hant-TW", "ko-KR", "es-419", "es-MX", "pt-BR",
    "fr-US", "en-XX", "xx-YY", "de-u-hc-h12", "en-US-u-hc-h23", "en-u-rg-gbzzzz", "en-u-rg-thzzzz",
    "en-US-u-ca-iso8601", "ar-SA-u-ca-islamic-rgsa", "th-TH-u-ca-gregory", "fa-IR-u-ca-bogus", "und"};

std::string Utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string FormatterPattern(icu::DateFormat* created)
{
    const std::unique_ptr<icu::DateFormat> format(created);
    icu::UnicodeString pattern;
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get()))
        simple->toPattern(pattern);
    return Utf8(pattern);
}

icu::Locale LocaleOf(const char* tag)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    EXPECT_TRUE(U_SUCCESS(status)) << tag;
    return locale;
}

} // namespace

TEST(CultureIcuData, StylePatternsAreThoseOfTheFormatters)
{
    for (const char* tag : Tags)
    {
        SCOPED_TRACE(tag);
        const icu::Locale locale = LocaleOf(tag);
        const std::string id = locale.getName();
        EXPECT_EQ(engine::IcuStylePattern(id, IcuDateStyle::ShortDate),
                  FormatterPattern(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)));
        EXPECT_EQ(engine::IcuStylePattern(id, IcuDateStyle::FullDate),
                  FormatterPattern(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale)));
        EXPECT_EQ(engine::IcuStylePattern(id, IcuDateStyle::ShortTime),
                  FormatterPattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)));
        EXPECT_EQ(engine::IcuStylePattern(id, IcuDateStyle::MediumTime),
                  FormatterPattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale)));
    }
}

TEST(CultureIcuData, NamesAreThoseOfTheSymbols)
{
    using Symbols = icu::DateFormatSymbols;
    for (const char* tag : Tags)
    {
        SCOPED_TRACE(tag);
        UErrorCode status = U_ZERO_ERROR;
        const Symbols symbols(LocaleOf(tag), status);
        ASSERT_TRUE(U_SUCCESS(status));
        const engine::Culture culture = engine::Culture::Get(tag);
        int count = 0;
        const icu::UnicodeString* months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
        ASSERT_EQ(count, 12);
        const icu::UnicodeString* shortMonths =
            symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        ASSERT_EQ(count, 12);
        const icu::UnicodeString* inflected = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
        ASSERT_EQ(count, 12);
        for (int month = 1; month <= 12; ++month)
        {
            EXPECT_EQ(culture.MonthName(month), Utf8(months[month - 1]));
            EXPECT_EQ(culture.AbbreviatedMonthName(month), Utf8(shortMonths[month - 1]));
        }
        // Month names beside a day number are the format (inflected) ones.
        EXPECT_EQ(culture.Format(engine::DateTime(2025, 3, 21), "d MMMM"), "21 " + Utf8(inflected[2]));
        const icu::UnicodeString* days = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
        ASSERT_EQ(count, 8); // Sunday first, from index 1
        const icu::UnicodeString* shortDays =
            symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        ASSERT_EQ(count, 8);
        for (int day = 0; day < 7; ++day)
        {
            const auto weekday = static_cast<engine::DateTime::Weekday>(day);
            EXPECT_EQ(culture.DayName(weekday), Utf8(days[day + 1]));
            EXPECT_EQ(culture.AbbreviatedDayName(weekday), Utf8(shortDays[day + 1]));
        }
        const icu::UnicodeString* amPm = symbols.getAmPmStrings(count);
        ASSERT_GE(count, 2);
        EXPECT_EQ(culture.AmDesignator(), Utf8(amPm[0]));
        EXPECT_EQ(culture.PmDesignator(), Utf8(amPm[1]));
    }
}

TEST(CultureIcuData, NumberSymbolsAreThoseOfTheSymbols)
{
    // Beside the locales above: numbering systems of other digits, named or the locale's own, and
    // one that is not decimal (its symbols are the Latin digits' ones).
    std::vector<std::string> tags(std::begin(Tags), std::end(Tags));
    tags.insert(tags.end(), {"ar-EG-u-nu-latn", "en-US-u-nu-arab", "hi-IN-u-nu-deva", "th-TH-u-nu-thai",
                             "en-u-nu-roman", "ar-u-nu-native", "bn-BD", "my-MM", "ur-PK"});
    using Symbols = icu::DecimalFormatSymbols;
    for (const std::string& tag : tags)
    {
        SCOPED_TRACE(tag);
        UErrorCode status = U_ZERO_ERROR;
        const Symbols symbols(LocaleOf(tag.c_str()), status);
        ASSERT_TRUE(U_SUCCESS(status));
        const engine::Culture culture = engine::Culture::Get(tag);
        EXPECT_EQ(culture.DecimalSeparator(), Utf8(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)));
        EXPECT_EQ(culture.GroupSeparator(), Utf8(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol)));
        EXPECT_EQ(culture.NegativeSign(), Utf8(symbols.getSymbol(Symbols::kMinusSignSymbol)));
    }
}
